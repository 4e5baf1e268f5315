// Keyboard input of the text widgets through the view's input (window
// characters, Backspace, Enter, Escape) and the input-method dispatcher:
// edit boxes with their delegate, input modes, caps flags, maximum length,
// password display, the caret's blink and long text scrolled in its box,
// text fields with their events, and the lengths that come with typed text.
#include "InputOnlyView.h"

#include "2d/Label.h"
#include "2d/Node.h"
#include "app/Director.h"
#include "app/InputReplay.h"
#include "app/ViewInput.h"
#include "base/AutoreleasePool.h"
#include "base/Scheduler.h"
#include "events/EventDispatcher.h"
#include "events/IMEDispatcher.h"
#include "ui/EditBox.h"
#include "ui/TextField.h"
#include "ui/UICCTextField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cocos2d;

namespace {

// The window system's numbers of the keys that edit.
constexpr int escapeKey = 256;
constexpr int enterKey = 257;
constexpr int backspaceKey = 259;

// Every kind of callback goes into one list, so a test can check the order between kinds, such as
// "end" before "return". A text entry carries the box's whole text after the change, not just the
// new character.
class RecordingDelegate : public ui::EditBoxDelegate {
public:
    void editBoxEditingDidBegin(ui::EditBox*) override { heard.push_back("begin"); }
    void editBoxEditingDidEnd(ui::EditBox*) override { heard.push_back("end"); }
    void editBoxTextChanged(ui::EditBox*, const std::string& text) override { heard.push_back("text " + text); }
    void editBoxReturn(ui::EditBox*) override { heard.push_back("return"); }
    std::vector<std::string> heard;
};

class WidgetTyping : public ::testing::Test {
protected:
    void SetUp() override {
        view = new InputOnlyView();
        // The node comes autoreleased, so the fixture keeps its own reference until TearDown. No
        // scene is run here, so onEnter is called by hand to make the stage, and what is added to
        // it later, running.
        stage = Node::create();
        stage->retain();
        stage->onEnter();
    }
    // The order matters: the listeners go while their nodes still exist, the stage leaves and
    // cleans up before its last reference is dropped, and the pool is cleared last. Autoreleased
    // boxes are thus let go while the delegate they point to, a member of the fixture, is still
    // alive.
    void TearDown() override {
        Director::getInstance()->getEventDispatcher()->removeAllEventListeners();
        stage->onExit();
        stage->cleanup();
        stage->release();
        view->release();
        PoolManager::getInstance()->getCurrentPool()->clear();
    }

    // Both phases carry the same id, which is what ties the release to its beginning, and the same
    // point, so it counts as a click.
    void tap(float x, float y) {
        const int id = 1;
        view->getInput().touchesBegan(1, &id, &x, &y);
        view->getInput().touchesEnded(1, &id, &x, &y);
    }
    void type(const std::u32string& text) {
        for (char32_t c : text) view->getInput().windowCharacter(static_cast<unsigned int>(c));
    }
    void key(int windowKey) { view->getInput().windowEditingKey(windowKey); }

    // A 100 x 30 edit box centred at (100, 100), told to the delegate.
    ui::EditBox* editBox() {
        // With its centre at (100, 100) the box covers x 50 to 150 and y 85 to 115. A tap at (100,
        // 100) therefore hits it and one at (300, 300) misses.
        ui::EditBox* box = ui::EditBox::create();
        box->setContentSize(Size(100, 30));
        box->setPosition(Vec2(100, 100));
        box->setDelegate(&delegate);
        stage->addChild(box);
        return box;
    }

    // The label that shows the box's text, wherever the box keeps it.
    static Label* shownLabel(Node* node) {
        // A widget keeps its inner parts among its protected children, which getChildren does not
        // return, so both lists are searched. The search goes depth first, ordinary children
        // before protected ones, and gives null when there is no label, which callers must check.
        std::vector<Node*> children(node->getChildren().begin(), node->getChildren().end());
        if (auto* widget = dynamic_cast<ui::Widget*>(node)) {
            for (Node* child : widget->getProtectedChildren()) children.push_back(child);
        }
        for (Node* child : children) {
            if (auto* label = dynamic_cast<Label*>(child)) return label;
            if (Label* deeper = shownLabel(child)) return deeper;
        }
        return nullptr;
    }
    // Frames of 1/60 s of the director's scheduler.
    static void frames(int count) {
        // Time advances only by these fixed steps, so the blinking does not depend on how fast the
        // test runs: 20 frames are a third of a second.
        for (int i = 0; i < count; ++i) Director::getInstance()->getScheduler()->update(1.0f / 60.0f);
    }

    InputOnlyView* view = nullptr;
    Node* stage = nullptr;
    RecordingDelegate delegate;
};

TEST_F(WidgetTyping, AnEditBoxTellsItsDelegateOfAClickTypingAndEnter) {
    ui::EditBox* box = editBox();
    type(U"x");
    EXPECT_TRUE(delegate.heard.empty()) << "nothing is typed into a box before the click";
    tap(100, 100);
    EXPECT_TRUE(box->isEditing());
    type(U"h\u00e9llo");
    key(backspaceKey);
    key(enterKey);
    // Five typed characters give five texts, Backspace takes off the "o" and gives the sixth, and
    // Enter then ends the editing before it reports the return.
    EXPECT_EQ(delegate.heard, (std::vector<std::string>{"begin", "text h", "text h\u00e9", "text h\u00e9l",
                                                        "text h\u00e9ll", "text h\u00e9llo", "text h\u00e9ll", "end",
                                                        "return"}));
    EXPECT_EQ(box->getText(), "h\u00e9ll");
    EXPECT_FALSE(box->isEditing());
    type(U"z");
    EXPECT_EQ(box->getText(), "h\u00e9ll") << "after Enter the box takes no more";
}

TEST_F(WidgetTyping, AnInputFileTypesTextAndKeysAtItsFrames) {
    ui::EditBox* box = editBox();
    box->beginEditing();
    const InputReplay replay = InputReplay::fromText(
        "# comment\n"
        "0 text h\u00e9 llo\n"
        "0 text\n"
        "1 key backspace pressed\r\n"
        "1 key backspace released\n"
        "2 key nosuch pressed\n"
        "2 key a pressed extra\n"
        "2 text  x\n"
        "3 key enter pressed\n");
    const char* const after[] = {"h\u00e9 llo", "h\u00e9 ll", "h\u00e9 ll x", "h\u00e9 ll x"};
    for (long frame = 0; frame < 4; ++frame) {
        replay.play(frame, view->getInput());
        EXPECT_EQ(box->getText(), after[frame]) << "frame " << frame;
    }
    EXPECT_FALSE(box->isEditing()) << "Enter ended the editing";
    EXPECT_EQ(delegate.heard.back(), "return");

    struct Name {
        const char* name;
        int key;
    };
    // Letters and digits have the code of their upper-case ASCII character, and the function keys
    // run on from f1, so f12 is 290 + 11 = 301. Names must match exactly, case included: "A",
    // "f13" and "f1x" all give -1.
    const Name names[] = {{"a", 65}, {"z", 90}, {"7", 55}, {"f1", 290}, {"f12", 301}, {"escape", escapeKey},
                          {"enter", enterKey}, {"f13", -1}, {"f1x", -1}, {"A", -1}, {"", -1}};
    for (const Name& n : names) EXPECT_EQ(InputReplay::keyOfName(n.name), n.key) << n.name;
}

TEST_F(WidgetTyping, EscapeOrATouchOutsideOnlyEndTheEditing) {
    ui::EditBox* box = editBox();
    tap(100, 100);
    view->getInput().windowKey(escapeKey, true);
    // This tap starts the editing again, so that the touch outside has something to end.
    tap(100, 100);
    tap(300, 300);
    EXPECT_FALSE(box->isEditing());
    // There is no "return" in the list: neither way of ending reports one, unlike Enter.
    EXPECT_EQ(delegate.heard, (std::vector<std::string>{"begin", "end", "begin", "end"}));
}

TEST_F(WidgetTyping, TheInputModeAndMaximumLengthKeepCharacters) {
    struct Case {
        ui::EditBoxInputMode mode;
        int maxLength;
        std::u32string typed;
        std::string kept;
    };
    const Case cases[] = {
        {ui::EditBoxInputMode::SINGLE_LINE, 3, U"h\u00e9llo", "h\u00e9l"},
        {ui::EditBoxInputMode::NUMERIC, -1, U"a1b2.3", "123"},
        {ui::EditBoxInputMode::DECIMAL, -1, U"1.2.3x", "1.23"},
        {ui::EditBoxInputMode::PHONE_NUMBER, -1, U"+1 (2)x#", "+1 (2)#"},
        {ui::EditBoxInputMode::EMAIL_ADDRESS, -1, U"a b@c", "ab@c"},
    };
    for (const Case& c : cases) {
        ui::EditBox* box = editBox();
        box->setInputMode(c.mode);
        box->setMaxLength(c.maxLength);
        box->beginEditing();
        type(c.typed);
        EXPECT_EQ(std::string(box->getText()), c.kept) << static_cast<int>(c.mode);
        // Editing ends before the box goes, so the next case begins with no earlier box still
        // taking the typing.
        box->endEditing();
        box->removeFromParent();
    }
}

TEST_F(WidgetTyping, APasswordBoxShowsBullets) {
    ui::EditBox* box = editBox();
    box->setInputFlag(ui::EditBoxInputFlag::PASSWORD);
    box->setText("abc");
    Label* shown = shownLabel(box);
    ASSERT_NE(shown, nullptr);
    // One bullet stands for each character on the label only; getText still gives the real text.
    EXPECT_EQ(shown->getString(), "\u2022\u2022\u2022");
    EXPECT_EQ(box->getText(), "abc");
}

TEST_F(WidgetTyping, TheCapsFlagsChangeTypedLettersAsAKeyboardsShiftWould) {
    struct Case {
        ui::EditBoxInputFlag flag;
        std::u32string typed;
        std::string kept;
    };
    const Case cases[] = {
        {ui::EditBoxInputFlag::INITIAL_CAPS_ALL_CHARACTERS, U"h\u00e9llo w\u00f6rld 1", "H\u00c9LLO W\u00d6RLD 1"},
        {ui::EditBoxInputFlag::INITIAL_CAPS_WORD, U"hello  big world", "Hello  Big World"},
        {ui::EditBoxInputFlag::INITIAL_CAPS_SENTENCE, U"hi there. so? yes!no", "Hi there. So? Yes!no"},
        {ui::EditBoxInputFlag::SENSITIVE, U"hello World", "hello World"},
        {ui::EditBoxInputFlag::PASSWORD, U"abc", "abc"},
    };
    for (const Case& c : cases) {
        ui::EditBox* box = editBox();
        box->setInputFlag(c.flag);
        box->beginEditing();
        type(c.typed);
        EXPECT_EQ(std::string(box->getText()), c.kept) << static_cast<int>(c.flag);
        box->endEditing();
        box->removeFromParent();
    }
    ui::EditBox* box = editBox();
    box->setInputFlag(ui::EditBoxInputFlag::INITIAL_CAPS_SENTENCE);
    // Set text is not changed itself, yet its full stop counts: the rule looks at the text already
    // in the box, not just at what was typed.
    box->setText("done.");
    box->beginEditing();
    type(U" next");
    EXPECT_EQ(box->getText(), "done. Next") << "a sentence after text the script set";
}

TEST_F(WidgetTyping, TheCaretBlinksWhileEditingAndShowsAtEachChange) {
    ui::EditBox* box = editBox();
    EXPECT_FALSE(box->isCaretShown());
    box->beginEditing();
    EXPECT_TRUE(box->isCaretShown());
    // The checks fall at 20 and 40 frames, well to either side of the change at 30, so rounding in
    // the summed steps cannot decide them.
    frames(20);
    EXPECT_TRUE(box->isCaretShown());
    frames(20);
    EXPECT_FALSE(box->isCaretShown()) << "half a second on, half a second off";
    type(U"a");
    EXPECT_TRUE(box->isCaretShown()) << "typing shows it at once";
    frames(20);
    EXPECT_TRUE(box->isCaretShown());
    frames(20);
    EXPECT_FALSE(box->isCaretShown());
    // That makes 72 frames, or 1.2 s, since the letter was typed, past the full second at which
    // the caret comes on again.
    frames(32);
    EXPECT_TRUE(box->isCaretShown());
    key(enterKey);
    EXPECT_FALSE(box->isCaretShown());
    // These 40 frames are longer than half a period, so a blink still running would have shown the
    // caret again.
    frames(40);
    EXPECT_FALSE(box->isCaretShown()) << "no blinking after the editing";
}

TEST_F(WidgetTyping, LongTextScrollsToItsEndWhileEditingAndShowsItsStartAfter) {
    ui::EditBox* box = editBox();
    box->setFontSize(20);
    Label* shown = shownLabel(box);
    ASSERT_NE(shown, nullptr);
    box->beginEditing();
    type(U"short");
    EXPECT_EQ(shown->getPositionX(), 0.0f) << "text that fits starts at the left";
    type(U" and then a great deal longer than the box");
    const float textWidth = shown->getContentSize().width;
    // Without text wider than the box the scrolling checks below would prove nothing.
    ASSERT_GT(textWidth, 100.0f);
    const Node* window = shown->getParent();
    EXPECT_LT(window->getContentSize().width, 100.0f) << "the window lies inside the box's padding";
    // The label's position is relative to the window that holds it, so scrolled text has a
    // negative x. For example, text 400 wide in a window 90 wide must have its end above 85 and at
    // most 90, which puts x between -315 and -310.
    const float end = shown->getPositionX() + textWidth;
    EXPECT_LE(end, window->getContentSize().width) << "the end of the text is in view";
    EXPECT_GT(end, window->getContentSize().width - 5.0f) << "with the caret just after it";
    box->endEditing();
    EXPECT_EQ(shown->getPositionX(), 0.0f);
}

TEST_F(WidgetTyping, ATextFieldAttachesOnAClickAndTellsItsEvents) {
    ui::TextField* field = ui::TextField::create("name", "Arial", 20);
    // Otherwise the field would take its size from its text instead of keeping the 100 x 30 set
    // next.
    field->ignoreContentAdaptWithSize(false);
    field->setContentSize(Size(100, 30));
    field->setPosition(Vec2(100, 100));
    field->setMaxLengthEnabled(true);
    field->setMaxLength(4);
    std::vector<int> events;
    field->addEventListener([&](Ref*, ui::TextFieldEventType event) { events.push_back(static_cast<int>(event)); });
    stage->addChild(field);
    tap(100, 100);
    type(U"ab\u00e9de");
    key(backspaceKey);
    key(enterKey);
    EXPECT_EQ(field->getString(), "ab\u00e9");
    EXPECT_EQ(events, (std::vector<int>{0, 2, 2, 2, 2, 3, 1}));
    // The attach flag is still true after the detach, so these flags tell that an event has
    // happened, not the field's present state.
    EXPECT_TRUE(field->getAttachWithIME() && field->getInsertText() && field->getDeleteBackward() &&
                field->getDetachWithIME());
}

TEST_F(WidgetTyping, TypedLengthsAreCutToTheTextOnACharacterBoundary) {
    ui::UICCTextField* field = ui::UICCTextField::create("", "Arial", 12);
    const std::string text = "a\u00e9b";
    field->insertText(text.c_str(), 100);
    EXPECT_EQ(field->getString(), text) << "a length past the text";
    field->setString("");
    field->insertText(text.c_str(), 2);
    EXPECT_EQ(field->getString(), "a") << "a length inside a character";
    field->setString("");
    // As a size_t, -1 becomes the largest value there is, so it is cut to the text's end like any
    // other length that is too great.
    field->insertText(text.c_str(), static_cast<size_t>(-1));
    EXPECT_EQ(field->getString(), text) << "a negative length";
    // False is the answer that lets the insertion go on.
    EXPECT_FALSE(field->onTextFieldInsertText(field, text.c_str(), static_cast<size_t>(-5)));
    EXPECT_EQ(ui::UICCTextField::clampedLength(text.c_str(), 3), 3u);
    EXPECT_EQ(ui::UICCTextField::clampedLength(nullptr, 3), 0u);
}

} // namespace
