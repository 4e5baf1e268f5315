/*
 * Checks the engine types under the script conversions: the UTF-8 decoder, and the legacy array
 * and dictionary with their reference counts. The container tests keep their own reference to each
 * element and then empty the autorelease pool, which destroys the containers, so the counts before
 * and after show what the containers held.
 */
#include "base/AutoreleasePool.h"
#include "base/LegacyArray.h"
#include "base/LegacyDictionary.h"
#include "base/LegacyValueBoxes.h"
#include "base/UTF8.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// The decoded text, or "<rejected>".
std::u16string decoded(const std::string& text, int length) {
    // The marker shows that the decoder writes the length itself, setting it to 0 when it rejects
    // the text.
    int units = -1;
    std::unique_ptr<char16_t[]> buffer(cocos2d::cc_utf8_to_utf16(text.c_str(), length, &units));
    if (!buffer) {
        EXPECT_EQ(units, 0);
        return u"<rejected>";
    }
    // The terminator sits behind the counted units, so the buffer holds one unit more than units
    // says.
    EXPECT_EQ(buffer[units], u'\0');
    return std::u16string(buffer.get(), units);
}

TEST(Utf8Decoder, DecodesWellFormedTextAndRejectsTheRest) {
    const struct {
        std::string text;
        std::u16string expected;
    } cases[] = {
        {"", u""},
        {"abc", u"abc"},
        {"\xC3\xA9", u"\u00E9"},
        {"\xE4\xB8\xAD\xE6\x96\x87", u"\u4E2D\u6587"},
        {"\xF0\x9F\x98\x80", u"\U0001F600"},
        {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"\x80", u"<rejected>"},             // continuation byte without a lead
        {"\xC3", u"<rejected>"},             // cut short
        {"\xC3\x28", u"<rejected>"},         // lead without its continuation
        {"\xC0\xAF", u"<rejected>"},         // overlong '/'
        {"\xE0\x80\xAF", u"<rejected>"},     // overlong '/'
        {"\xED\xA0\x80", u"<rejected>"},     // a surrogate
        {"\xF4\x90\x80\x80", u"<rejected>"}, // beyond U+10FFFF
        {"\xF8\x88\x80\x80\x80", u"<rejected>"},
        {"\xFF", u"<rejected>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Passing the size keeps an embedded NUL: "a\0b" has to give three units.
        EXPECT_EQ(decoded(c.text, static_cast<int>(c.text.size())), c.expected);
    }
    // A length of -1 ends the text at its terminating NUL. A null text gives null, and the length
    // output may be null as well.
    EXPECT_EQ(decoded("stop\0here", -1), u"stop");
    EXPECT_EQ(cocos2d::cc_utf8_to_utf16(nullptr, -1, nullptr), nullptr);
}

void drainAutoreleasePool() {
    cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
}

TEST(LegacyContainers, HoldAReferenceToEachElement) {
    auto* element = new cocos2d::__Integer(1);
    cocos2d::__Array* array = cocos2d::__Array::create();
    array->addObject(element);
    array->addObject(nullptr);
    // A null element takes a slot, so null from getObjectAtIndex can mean a stored null or, as for
    // index 2, a position past the end.
    EXPECT_EQ(array->count(), 2u);
    EXPECT_EQ(array->getObjectAtIndex(1), nullptr);
    EXPECT_EQ(array->getObjectAtIndex(2), nullptr);
    // One reference from new and one from the array; the second goes when the pool lets go of the
    // array.
    EXPECT_EQ(element->getReferenceCount(), 2u);
    drainAutoreleasePool();
    EXPECT_EQ(element->getReferenceCount(), 1u);
    element->release();
}

TEST(LegacyContainers, DictionariesReplaceInPlaceAndKeepFirstStoreOrder) {
    cocos2d::__Dictionary* dictionary = cocos2d::__Dictionary::create();
    auto* first = new cocos2d::__Integer(1);
    auto* second = new cocos2d::__Integer(2);
    dictionary->setObject(first, "a");
    dictionary->setObject(second, intptr_t{7});
    dictionary->setObject(second, "b");
    dictionary->setObject(second, "a");
    dictionary->setObject(nullptr, "c");
    // "a", 7 and "b" remain: the second store under "a" reuses the first slot, and storing null
    // under a new key adds no entry.
    ASSERT_EQ(dictionary->count(), 3u);
    EXPECT_EQ(dictionary->getElements()[0].getStrKey(), "a");
    EXPECT_EQ(dictionary->getElements()[0].getObject(), second);
    EXPECT_EQ(dictionary->getElements()[1].getIntKey(), 7);
    EXPECT_EQ(dictionary->getElements()[1].getStrKey(), "");
    EXPECT_EQ(dictionary->objectForKey(intptr_t{7}), second);
    EXPECT_EQ(dictionary->objectForKey("c"), nullptr);
    // Replacing it released the dictionary's reference, leaving the test's own.
    EXPECT_EQ(first->getReferenceCount(), 1u);
    // The test's reference plus one for each of the three entries that hold it.
    EXPECT_EQ(second->getReferenceCount(), 4u);
    drainAutoreleasePool();
    EXPECT_EQ(second->getReferenceCount(), 1u);
    first->release();
    second->release();
}

} // namespace
