// Screens are laid out on the 1280x720 design canvas, each widget placed from its parent's top
// left. On a wider screen (a long phone) that would leave them huddled in the top-left
// corner, and on a narrower one (a tablet) cut off at the right; AnchorToEdges gives each
// widget the anchor its place in the design implies, so it keeps to its edge or to the
// middle at any aspect:
//
// - along an axis on which the parent grows or shrinks with the screen, a widget placed from the
//   parent's start that spans most of the parent (a top bar, a full-width strip) stretches
//   with it, keeping its margins; one whose centre lies near an edge keeps its distance from
//   that edge; any other keeps its share of the way across (the middle stays the middle),
//   so the gaps of a column or a row grow evenly and nothing comes to overlap;
// - a widget already anchored elsewhere keeps its anchors (they were chosen);
// - a widget larger than its parent (a scroll view's content) stays as it is, inside too;
// - the inside of a widget that keeps its size moves with it unchanged.
//
// At 1280x720 every rect stays exactly where the design put it.
#pragma once

#include "platform/core/game_object.h"

namespace engine {

// Re-anchors the widgets under `root` (a canvas, or a widget that covers the screen).
void AnchorToEdges(GameObject* root);

}  // namespace engine
