// The server's two parsers of outside input: the upload query and the analytics batch.
// Either refuses or accepts; neither may crash, hang or accept out-of-range values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "server/event_batch.h"
#include "server/upload.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) {
        auto parsed = lumen::server::ParseUpload(text);
        if (auto* upload = std::get_if<lumen::server::Upload>(&parsed)) {
            if (upload->uuid.size() != 32 || upload->record.curLvId < 1) std::abort();
        }
    } else {
        auto parsed = lumen::server::ParseEventBatch(text);
        if (auto* batch = std::get_if<lumen::server::EventWrite>(&parsed)) {
            if (batch->events.size() > lumen::server::kMaxEventsPerBatch) std::abort();
        }
    }
    return 0;
}
