/*
 * Creating this component returns all pooled copies, keeping their world positions.
 */
#include "toolkit/object_pooler_cleaner.h"

#include "toolkit/object_pooler.h"

namespace lumen {

void ObjectPoolerCleaner::Awake() {
    ObjectPooler::CallAllPooledObjects(true);
}

}  // namespace lumen
