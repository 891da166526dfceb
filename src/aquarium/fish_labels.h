// Where the fish's labels stand: each under its fish, unless it would cover the label of a fish before it.
#pragma once

namespace starreef {

class Fish;

// The middle of the fish's label box this frame: under the fish, or moved down just below the labels of
// earlier fish (in the order they were made) that it would otherwise cover, so every countdown can be read.
double fishLabelY(const Fish& fish);

}  // namespace starreef
