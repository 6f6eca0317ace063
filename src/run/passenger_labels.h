#pragma once
// Where the count labels of the waiting passenger groups sit: each over its own figure,
// pushed apart sideways just enough that no two touch, however the figures walk and crowd.

#include <span>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace lumen {

class NPC;

struct CountLabelSpan {
    float x = 0;  // where the label would stand alone (its centre)
    float y = 0;
    float width = 0;  // world units
};

// The labels' centres, in the order given, moved apart so that neighbours keep `gap` between
// them. Labels that crowd move as a row centred on where they wanted to be, so a label moves
// no further than the crowd makes it, and the row slides smoothly as the figures walk; a
// row's labels line up on the highest of them, so none covers a head and the row reads as
// one line of counts.
std::vector<engine::Vec2> SpreadCountLabels(std::span<const CountLabelSpan> labels, float gap);

// The width of a group's label showing `count` (world units, at the figures' font size).
float CountLabelWidth(int count);

// Places the shown labels of `groups` over their figures, clear of one another. Called after
// the figures have moved for the frame.
void LayOutCountLabels(std::span<const engine::Ref<NPC>> groups);

}  // namespace lumen
