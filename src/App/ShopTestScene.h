#pragma once
// Test scenes of the shop-side windows (one window each), for scripted runs and screenshots.

namespace App {

/// Registers "ShopTest_UIShop", "ShopTest_UIAdorn", "ShopTest_UIBuyProps", "ShopTest_UIGoodsAd"
/// and "ShopTest_UISetting".
void RegisterShopTestScenes();

}  // namespace App
