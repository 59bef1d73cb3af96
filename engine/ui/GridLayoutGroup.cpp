/*
 * Measures and places children in a grid of equal cells. Each axis has a measuring step and a
 * placing step, and the horizontal ones must come first: in Flexible mode the number of rows is
 * worked out from the width the rect has by then. The horizontal placing step only sets sizes, and
 * the vertical one positions the children on both axes.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/ComponentRegistry.h"

namespace engine {

// Like the other setters here, it returns early on an equal value, so repeated assignments do not
// dirty the layout.
void GridLayoutGroup::SetCellSize(Vector2 v) {
    if (cellSize_ == v) return;
    cellSize_ = v;
    SetDirty();
}
void GridLayoutGroup::SetSpacing(Vector2 v) {
    if (spacing_ == v) return;
    spacing_ = v;
    SetDirty();
}
void GridLayoutGroup::SetStartCorner(Corner c) {
    if (startCorner_ == c) return;
    startCorner_ = c;
    SetDirty();
}
void GridLayoutGroup::SetStartAxis(Axis a) {
    if (startAxis_ == a) return;
    startAxis_ = a;
    SetDirty();
}
void GridLayoutGroup::SetConstraint(Constraint c) {
    if (constraint_ == c) return;
    constraint_ = c;
    SetDirty();
}
void GridLayoutGroup::SetConstraintCount(int n) {
    // The count is used as a divisor, so 0 or a negative number becomes 1. Clamping before the
    // comparison keeps such a call from dirtying a count that is already 1.
    n = std::max(1, n);
    if (constraintCount_ == n) return;
    constraintCount_ = n;
    SetDirty();
}

namespace {
int CeilDiv(int a, int b) {
    // Rounds up for a partly filled line: 7 children in lines of 3 give (7 + 2) / 3 = 3 lines.
    return b > 0 ? (a + b - 1) / b : a;
}

// How many cells of `cell` + `spacing` fit in `space` (at least 1).
int CellsThatFit(float space, float cell, float spacing) {
    if (cell + spacing <= 0.0f) return INT_MAX;
    // The last cell needs no spacing after it, so one spacing is added to the space: 320 with
    // cells of 100 and spacing 10 gives 330 / 110 = 3. The small extra keeps float rounding from
    // losing a cell that just fits.
    return std::max(1, static_cast<int>(std::floor((space + spacing + 0.001f) / (cell + spacing))));
}
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int n = static_cast<int>(rectChildren_.size());
    int minColumns = 0, preferredColumns = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(n, constraintCount_);
    } else {
        minColumns = 1;
        // Aims at a roughly square grid: 10 children give a root of about 3.16, so 4 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    float pad = static_cast<float>(padding_.horizontal());
    SetLayoutInputForAxis(
        pad + (cellSize_.x + spacing_.x) * static_cast<float>(minColumns) - spacing_.x,
        pad + (cellSize_.x + spacing_.x) * static_cast<float>(preferredColumns) - spacing_.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int n = static_cast<int>(rectChildren_.size());
    int minRows = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = CeilDiv(n, constraintCount_);
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        // Reads the current width, so the rect must already have its final width or the row count
        // will be wrong.
        float width = rectTransform()->rect().size().x;
        int cellCountX =
            CellsThatFit(width - static_cast<float>(padding_.horizontal()), cellSize_.x, spacing_.x);
        minRows = CeilDiv(n, cellCountX);
    }
    // Spacing lies only between rows: 3 rows of 100 with spacing 10 and no padding need 330 - 10 =
    // 320.
    float minSpace = static_cast<float>(padding_.vertical()) +
                     (cellSize_.y + spacing_.y) * static_cast<float>(minRows) - spacing_.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    int n = static_cast<int>(rectChildren_.size());
    if (axis == 0) {
        // Sizes only; positions need the vertical pass (rows depend on the width).
        for (RectTransform* child : rectChildren_) {
            // With both anchors on one point, the size delta is the child's whole size and does
            // not stretch with the parent.
            child->SetAnchors({0, 1}, {0, 1});
            child->SetSizeDelta(cellSize_);
        }
        return;
    }
    Vector2 size = rectTransform()->rect().size();
    int cellCountX = 1, cellCountY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellCountX = constraintCount_;
        if (n > cellCountX) cellCountY = CeilDiv(n, cellCountX);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellCountY = constraintCount_;
        if (n > cellCountY) cellCountX = CeilDiv(n, cellCountY);
    } else {
        cellCountX =
            CellsThatFit(size.x - static_cast<float>(padding_.horizontal()), cellSize_.x, spacing_.x);
        cellCountY = CellsThatFit(size.y - static_cast<float>(padding_.vertical()), cellSize_.y, spacing_.y);
    }
    // Relies on the numeric values of Corner: the remainder picks left or right, the quotient
    // upper or lower. LowerRight is 3 and gives 1 and 1.
    int cornerX = static_cast<int>(startCorner_) % 2;
    int cornerY = static_cast<int>(startCorner_) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (startAxis_ == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Limits the counts to cells that children can fill, so alignment uses the occupied block:
        // 2 children in a row with room for 5 give a width of 2 cells.
        actualX = std::clamp(cellCountX, 1, std::max(1, n));
        actualY = std::clamp(cellCountY, 1, std::max(1, CeilDiv(n, cellsPerMainAxis)));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, std::max(1, n));
        actualX = std::clamp(cellCountX, 1, std::max(1, CeilDiv(n, cellsPerMainAxis)));
    }
    Vector2 required{
        static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x,
        static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y};
    Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int posX, posY;
        // The main axis fills first. With 3 cells per line, child 5 lands in column 2, row 1 for
        // Horizontal, and in column 1, row 2 for Vertical.
        if (startAxis_ == Axis::Horizontal) {
            posX = i % cellsPerMainAxis;
            posY = i / cellsPerMainAxis;
        } else {
            posX = i / cellsPerMainAxis;
            posY = i % cellsPerMainAxis;
        }
        // Mirrors the column when starting from the right: with 3 columns, 0 becomes 2 and 2
        // becomes 0. The next line does the same for rows.
        if (cornerX == 1) posX = actualX - 1 - posX;
        if (cornerY == 1) posY = actualY - 1 - posY;
        RectTransform* child = rectChildren_[static_cast<size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(posX),
                          cellSize_.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(posY),
                          cellSize_.y);
    }
}

void GridLayoutGroup::ReadFields(FieldReader& reader) {
    LayoutGroup::ReadFields(reader);
    reader.Read("cellSize", cellSize_);
    reader.Read("spacing", spacing_);
    reader.ReadEnum("startCorner", startCorner_, {"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"});
    reader.ReadEnum("startAxis", startAxis_, {"Horizontal", "Vertical"});
    reader.ReadEnum("constraint", constraint_, {"Flexible", "FixedColumnCount", "FixedRowCount"});
    reader.Read("constraintCount", constraintCount_);
    // Reading bypasses SetConstraintCount, so its lower limit is applied again here.
    constraintCount_ = std::max(1, constraintCount_);
}

}  // namespace engine
