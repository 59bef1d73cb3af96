#pragma once
// Lays children out in a grid of equal cells, filling rows (startAxis Horizontal) or columns
// from a start corner, wrapping when the rect is full or, with a constraint, after a fixed number
// of columns or rows. Children get the cell size.
//
// Serialized fields (besides LayoutGroup's): "cellSize" [w, h], "spacing" [x, y], "startCorner"
// ("UpperLeft" | "UpperRight" | "LowerLeft" | "LowerRight"), "startAxis" ("Horizontal" |
// "Vertical"), "constraint" ("Flexible" | "FixedColumnCount" | "FixedRowCount"),
// "constraintCount".

#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public ComponentT<GridLayoutGroup, LayoutGroup> {
public:
    static constexpr std::string_view kTypeName = "GridLayoutGroup";
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    [[nodiscard]] Vector2 cellSize() const { return cellSize_; }
    void SetCellSize(Vector2 v);
    [[nodiscard]] Vector2 spacing() const { return spacing_; }
    void SetSpacing(Vector2 v);
    [[nodiscard]] Corner startCorner() const { return startCorner_; }
    void SetStartCorner(Corner c);
    [[nodiscard]] Axis startAxis() const { return startAxis_; }
    void SetStartAxis(Axis a);
    [[nodiscard]] Constraint constraint() const { return constraint_; }
    void SetConstraint(Constraint c);
    [[nodiscard]] int constraintCount() const { return constraintCount_; }
    /// At least 1.
    void SetConstraintCount(int n);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }
    void ReadFields(FieldReader& reader) override;

private:
    void SetCellsAlongAxis(int axis);
    Vector2 cellSize_{100.0f, 100.0f};
    Vector2 spacing_;
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace engine
