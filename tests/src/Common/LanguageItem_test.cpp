/*
 * Checks that a LanguageItem puts the text for its key into whichever text element shares its
 * object. On its first frame an item finds the element, registers with LanguageMgr and sets the
 * text; LanguageMgr::RefreshLanguage later sets it again for the registered items. Texts come from
 * a replaceable face, so swapping its function stands for a change of language.
 */
#include "src/Common/LanguageItem.h"

#include <gtest/gtest.h>

#include "CommonFixture.h"
#include "LanguageFace.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Core.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "src/Common/LanguageMgr.h"
#include "src/Common/UIText.h"
#include "src/Common/UITextPro.h"

namespace {

using Common::LanguageItem;
using Common::LanguageMgr;

// The app holds a plain pointer to `face`, a member of this fixture. TearDown therefore detaches
// it first, before the fixture and the face inside it are destroyed.
class LanguageItemTest : public common_test::CommonTest {
protected:
    void SetUp() override {
        CommonTest::SetUp();
        Common::AppFace::Self().AssembleAppFace(&face);
    }
    void TearDown() override {
        Common::AppFace::Self().AssembleAppFace(nullptr);
        CommonTest::TearDown();
    }
    // Builds one label and returns both components. The key is assigned before a frame runs,
    // because the first frame is when it is used. Pass false for `rect` for the world-space
    // elements, which need no rect transform.
    template <class Element>
    static std::pair<Element*, LanguageItem*> Make(const std::string& key, bool rect = true) {
        auto* go = engine::GameObject::Create("Label", nullptr, rect);
        auto* element = go->AddComponent<Element>();
        auto* item = go->AddComponent<LanguageItem>();
        item->key = key;
        return {element, item};
    }
    common_test::LanguageFace face;
};

TEST_F(LanguageItemTest, EachKindOfTextElementGetsItsText) {
    auto [pro, proItem] = Make<Common::UITextPro>("A");
    auto [plain, plainItem] = Make<engine::Text>("B");
    auto [ui, uiItem] = Make<Common::UIText>("C");
    auto [world, worldItem] = Make<engine::TextMeshPro>("D", false);
    auto [mesh, meshItem] = Make<engine::TextMesh>("E", false);
    EXPECT_EQ(plain->text(), "") << "nothing before its first frame";
    Frames(1);
    EXPECT_EQ(pro->text(), "T(A)");
    EXPECT_EQ(plain->text(), "T(B)");
    EXPECT_EQ(ui->text(), "T(C)");
    EXPECT_EQ(world->text(), "T(D)");
    EXPECT_EQ(mesh->text(), "T(E)");
    // One registration per label, five in total, whatever the element type.
    EXPECT_EQ(LanguageMgr::Instance().ItemCount(), 5u);

    face.texts = [](const std::string& key) { return "U(" + key + ")"; };
    // The new texts are expected straight after the call, with no frame in between.
    LanguageMgr::Instance().RefreshLanguage();
    EXPECT_EQ(pro->text(), "U(A)");
    EXPECT_EQ(mesh->text(), "U(E)");
}

TEST_F(LanguageItemTest, AnObjectWithoutTextNeverRegisters) {
    auto* go = engine::GameObject::Create("Empty");
    auto* item = go->AddComponent<LanguageItem>();
    item->key = "A";
    Frames(1);
    EXPECT_FALSE(item->HasElement());
    EXPECT_EQ(LanguageMgr::Instance().ItemCount(), 0u);
    // A direct refresh must also cope with having no element to write to.
    item->RefreshLanguage();
}

TEST_F(LanguageItemTest, ItemsRegisterOnceAndGoneOnesAreSkipped) {
    auto [first, firstItem] = Make<engine::Text>("A");
    auto [second, secondItem] = Make<engine::Text>("B");
    Frames(1);
    // The item registered itself on the frame above, so adding it again changes nothing, and a
    // null is dropped: the count stays at 2.
    LanguageMgr::Instance().AddItem(firstItem);
    LanguageMgr::Instance().AddItem(nullptr);
    EXPECT_EQ(LanguageMgr::Instance().ItemCount(), 2u);

    engine::Destroy(firstItem->gameObject());
    // The text element alone goes: the item stays registered but has nothing to set.
    engine::Destroy(second);
    Frames(1);
    EXPECT_EQ(LanguageMgr::Instance().ItemCount(), 1u);
    face.texts = [](const std::string& key) { return "U(" + key + ")"; };
    LanguageMgr::Instance().RefreshLanguage();
    // Its text element is gone by now, so both this call and the manager's refresh must notice
    // that and write nothing.
    secondItem->RefreshLanguage();
}

// The text lookup for "A" destroys B's object on the spot, while the manager is still going
// through its items. The walk must tolerate an entry vanishing under it, and skip B when its turn
// comes.
TEST_F(LanguageItemTest, AnItemThatDestroysAnotherDuringARefreshIsSafe) {
    auto [first, firstItem] = Make<engine::Text>("A");
    auto [second, secondItem] = Make<engine::Text>("B");
    Frames(1);
    LanguageItem* victim = secondItem;
    face.texts = [victim](const std::string& key) {
        if (key == "A") engine::DestroyImmediate(victim->gameObject());
        return key;
    };
    LanguageMgr::Instance().RefreshLanguage();
    EXPECT_EQ(first->text(), "A");
    EXPECT_EQ(LanguageMgr::Instance().ItemCount(), 1u);
}

TEST_F(LanguageItemTest, TheKeyIsReadFromTemplates) {
    const engine::Json fields = {{"key", "Notice_1"}};
    // Reading fields needs no owning object, so a bare item on the stack will do. The empty unread
    // list shows that "key" was consumed under that exact name.
    LanguageItem item;
    engine::FieldReader reader(fields, "test", nullptr);
    item.ReadFields(reader);
    EXPECT_EQ(item.key, "Notice_1");
    EXPECT_TRUE(reader.UnreadFields().empty());
}

}  // namespace
