// The one-line text entry: focus by tap, typed text within its limit, no control characters,
// whole UTF-8 characters only, Backspace and Submit.
#include "engine/ui/InputField.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace {

TEST(InputField, TakesTypedTextOnlyWhileFocusedAndWithinItsLimit) {
    engine::World world;
    world.NewScene("T");
    auto* object = engine::GameObject::Create("Field");
    auto* field = object->AddComponent<engine::InputField>();
    auto* label = engine::GameObject::Create("Label")->AddComponent<engine::Text>();
    field->TextComponent = label;
    // The limit counts characters, not bytes, as the é below shows.
    field->CharacterLimit = 6;
    field->UpperCase = true;
    std::string submitted;
    int changes = 0;
    field->OnSubmit.AddListener([&](const std::string& t) { submitted = t; });
    field->OnValueChanged.AddListener([&](const std::string&) { ++changes; });

    engine::InputField::Type("ignored");
    EXPECT_EQ(field->GetText(), "");
    engine::PointerEventData tap;
    field->OnPointerClick(tap);
    ASSERT_TRUE(field->IsFocused());

    // The two control characters are dropped and the rest is raised to upper case, leaving five
    // characters.
    engine::InputField::Type("ab\x01\n<c>");
    EXPECT_EQ(field->GetText(), "AB<C>");
    // One é brings the text to 6 characters but 7 bytes. Backspace later removes both of its bytes
    // together.
    engine::InputField::Type("\xC3\xA9\xC3\xA9"); // two é: only one fits
    EXPECT_EQ(field->GetText(), "AB<C>\xC3\xA9");
    engine::InputField::Type("\xE2\x82"); // a broken sequence
    EXPECT_EQ(field->GetText(), "AB<C>\xC3\xA9");
    engine::InputField::Backspace();
    EXPECT_EQ(field->GetText(), "AB<C>");
    // With markup off, the label shows "<C>" as typed.
    EXPECT_FALSE(label->RichText);
    engine::InputField::Submit();
    EXPECT_EQ(submitted, "AB<C>");
    EXPECT_FALSE(field->IsFocused());
    // The two accepted inputs and the Backspace count; the refused inputs and Submit do not.
    EXPECT_EQ(changes, 3);

    field->Focus();
    // Switching the object off has to release the focus.
    object->SetActive(false);
    EXPECT_EQ(engine::InputField::Focused(), nullptr);
}

} // namespace
