#include "run/passenger_labels.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/world/text_label.h"
#include "run/npc.h"

namespace lumen {

namespace {

// At the labels' font size (0.32 units, bold): a digit and the dark outline around it.
constexpr float kDigitWidth = 0.2f;
constexpr float kOutlineWidth = 0.1f;
constexpr float kLabelGap = 0.06f;

struct Row {
    std::vector<size_t> members;  // indices into the labels, left to right
    float left = 0;
    float width = 0;
};

// Lays the row's members side by side and centres them on where they wanted to be: the
// row's left edge is the mean of what each member's own wish asks of it.
void PlaceRow(Row& row, std::span<const CountLabelSpan> labels, float gap) {
    float offset = 0, wishes = 0;
    for (size_t i : row.members) {
        wishes += labels[i].x - (offset + labels[i].width / 2);
        offset += labels[i].width + gap;
    }
    row.width = offset - gap;
    row.left = wishes / static_cast<float>(row.members.size());
}

}  // namespace

std::vector<engine::Vec2> SpreadCountLabels(std::span<const CountLabelSpan> labels, float gap) {
    std::vector<size_t> order(labels.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return labels[a].x < labels[b].x; });

    std::vector<Row> rows;
    for (size_t i : order) {
        rows.push_back({{i}, labels[i].x - labels[i].width / 2, labels[i].width});
        // A new row that runs into the one before joins it, and the joined row may then run
        // into the one before that.
        while (rows.size() > 1) {
            Row& last = rows.back();
            Row& before = rows[rows.size() - 2];
            if (before.left + before.width + gap <= last.left) break;
            before.members.insert(before.members.end(), last.members.begin(), last.members.end());
            rows.pop_back();
            PlaceRow(rows.back(), labels, gap);
        }
    }

    std::vector<engine::Vec2> centres(labels.size());
    for (const Row& row : rows) {
        float top = labels[row.members.front()].y;
        for (size_t i : row.members) top = std::max(top, labels[i].y);
        float x = row.left;
        for (size_t i : row.members) {
            centres[i] = {x + labels[i].width / 2, top};
            x += labels[i].width + gap;
        }
    }
    return centres;
}

float CountLabelWidth(int count) {
    const auto digits = static_cast<float>(std::to_string(count).size());
    return digits * kDigitWidth + kOutlineWidth;
}

void LayOutCountLabels(std::span<const engine::Ref<NPC>> groups) {
    std::vector<engine::Transform*> shown;
    std::vector<CountLabelSpan> spans;
    for (const auto& ref : groups) {
        const NPC* group = ref.get();
        if (!group || group->destroyed()) continue;
        const engine::TextLabel* label = group->text.get();
        if (!label || !label->sceneObject()->activeInHierarchy()) continue;
        engine::Transform* t = label->transform();
        // Where the figure's own layout puts it, whichever way the figure faces.
        const engine::Vec3 overHead = group->transform()->TransformPoint(group->countAt);
        shown.push_back(t);
        spans.push_back({overHead.x, overHead.y, CountLabelWidth(group->npcCount)});
    }
    const std::vector<engine::Vec2> at = SpreadCountLabels(spans, kLabelGap);
    for (size_t i = 0; i < shown.size(); ++i) {
        shown[i]->SetPosition({at[i].x, at[i].y, shown[i]->position().z});
    }
}

}  // namespace lumen
