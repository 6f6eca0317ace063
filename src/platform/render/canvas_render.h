#pragma once
// The canvases' part of the frame's draw list, appended after the cameras' items.

#include <functional>
#include <set>
#include <string>

namespace engine {

class Scene;
struct DrawList;

// Appends every active canvas (in sorting order) in hierarchy order: children over parents,
// later siblings over earlier ones. Images are quads (filled ones clipped, radial fills as a
// fan), texts are Text items with their box in screen pixels; colours carry canvas group
// alpha and button tints; scroll viewports and masks become ClipPush / ClipPop pairs. Each
// item's source is its object. The render textures raw images show (even where they
// draw nothing, at alpha 0) go into texturesShown when it is given.
void AppendCanvasDraws(Scene& scene, DrawList& list,
                       std::set<std::string, std::less<>>* texturesShown = nullptr);

// Lays every active canvas out for the screen, as drawing does first.
void LayOutCanvases(Scene& scene);

}  // namespace engine
