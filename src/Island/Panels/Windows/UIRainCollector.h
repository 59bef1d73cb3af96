#pragma once
// The water panel of a rain collector or a well: the units held against the building's maximum,
// the time to the next unit and the Collect button. The building refreshes it every second while
// it shows that building; closing unbinds it.

#include <string>

#include "src/VelkResFrame/UIBase_Size.h"
#include "src/VelkResFrame/UIMgr.h"

namespace Island {

class BaseWaterCollectionObj;

class UIRainCollector final : public VelkResFrame::UIBase_Size {
public:
    [[nodiscard]] Layer UILayer() const override { return Layer::Top; }
    [[nodiscard]] std::string UiPath() const override { return "UIIsland"; }

    using UIBase::Open;
    void Open(BaseWaterCollectionObj* obj);
    /// Count text "{count}/{max}", bar fill and text "进度: {cur}/{total}".
    void Refresh();
    /// Collect: with a unit held, the building's Get and close; with none, nothing.
    void Click();
    void ForgetCollector(const BaseWaterCollectionObj* obj);

    [[nodiscard]] BaseWaterCollectionObj* Collector() const { return obj; }
    [[nodiscard]] const std::string& CountText() const { return countStr; }
    [[nodiscard]] const std::string& FillText() const { return fillStr; }
    [[nodiscard]] float FillValue() const { return fillValue; }

protected:
    void OnInit() override;
    void OnShow() override { Refresh(); }
    void OnClose() override;

private:
    BaseWaterCollectionObj* obj = nullptr;
    std::string countStr;
    std::string fillStr;
    float fillValue = 0.0f;
};

}  // namespace Island
