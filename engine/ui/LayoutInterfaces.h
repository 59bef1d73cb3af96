#pragma once
// The layout protocol. Elements report min/preferred/flexible sizes (a negative value means
// "no opinion"); controllers set the sizes and positions of rect transforms. A rebuild runs four
// passes over a layout root: horizontal inputs (children before parents), horizontal control
// (parents before children), then the same vertically, so heights can depend on widths.

namespace engine {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() = 0;
    [[nodiscard]] virtual float minWidth() const = 0;
    [[nodiscard]] virtual float preferredWidth() const = 0;
    [[nodiscard]] virtual float flexibleWidth() const = 0;
    [[nodiscard]] virtual float minHeight() const = 0;
    [[nodiscard]] virtual float preferredHeight() const = 0;
    [[nodiscard]] virtual float flexibleHeight() const = 0;
    /// Among an object's elements the highest priority with an opinion wins (ties: the largest).
    [[nodiscard]] virtual int layoutPriority() const = 0;
};

/// An element whose only opinion is its preferred size (images and texts): no minimum, no
/// flexible share, priority 0, nothing to calculate beforehand.
class PreferredSizeLayoutElement : public ILayoutElement {
public:
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    [[nodiscard]] float minWidth() const override { return 0.0f; }
    [[nodiscard]] float flexibleWidth() const override { return -1.0f; }
    [[nodiscard]] float minHeight() const override { return 0.0f; }
    [[nodiscard]] float flexibleHeight() const override { return -1.0f; }
    [[nodiscard]] int layoutPriority() const override { return 0; }
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

/// Controls its children (layout groups).
class ILayoutGroup : public ILayoutController {};
/// Controls its own rect (content size fitter).
class ILayoutSelfController : public ILayoutController {};

class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    [[nodiscard]] virtual bool ignoreLayout() const = 0;
};

}  // namespace engine
