#pragma once

#include <optional>

// Which set of node labels is visible, given the grid box and the end type.
// An empty optional means "leave that set as it is".
struct NodeLabelRule
{
    std::optional<bool> fixedLabelsVisible; // 3λ/2, λ, λ/2
    std::optional<bool> openLabelsVisible;  // 7λ/4, 5λ/4, 3λ/4, λ/4

    // The full rule, applied when the grid box changes and at creation.
    static NodeLabelRule For(bool gridOn, int endType);

    // Only the rows for a grid that is on; a repaint leaves labels alone
    // when the grid is off.
    static NodeLabelRule ForRepaint(bool gridOn, int endType);

    bool operator==(const NodeLabelRule &) const = default;
};
