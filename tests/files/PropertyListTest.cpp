/*
 * Checks the property list reader and writer by feeding them small XML texts and comparing the
 * values, the result flag and the log. Most texts are built by helpers that wrap a fragment in a
 * plist element, so a case shows just the part under test. Values are also written out and read
 * back, which ties the two directions together: what the writer accepts, the reader has to return
 * unchanged. Log lines go to standard output, so the tests capture it around a call and end the
 * capture before they check anything. Depth and attribute limits come from the library's own
 * constants, and texts are built to fall on either side of them.
 */
#include "files/PropertyList.h"

#include "TempFolder.h"
#include "files/FileUtils.h"
#include "files/XmlText.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using cocos2d::Value;
using cocos2d::ValueMap;
using cocos2d::ValueVector;
namespace PropertyList = cocos2d::PropertyList;

// The length goes along with the pointer, so a NUL byte inside the text reaches the reader instead
// of ending the text early. No list name is given; tests that check the name in a log line call
// the reader with one or go through FileUtils.
ValueMap readMap(const std::string& text) { return PropertyList::readMap(text.data(), text.size()); }

// The XML declaration names no encoding, so the body counts as UTF-8. That is why a lone \xE9
// placed in it is expected to be refused, while the ISO-8859-1 cases spell out their own
// declaration.
std::string inList(const std::string& body) { return "<?xml version=\"1.0\"?><plist version=\"1.0\">" + body + "</plist>"; }

// The text in UTF-16 after its byte-order mark.
std::string utf16(const std::u16string& text, bool bigEndian) {
    // The mark is written in the same byte order as the units after it, since it is what tells the
    // reader which order to use.
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    // The loop goes by code unit, not by character: U+1F600 arrives as the two units D83D and
    // DE00, and each one has its own bytes ordered. A lone surrogate passes through unchanged,
    // which one of the refusal cases relies on.
    for (const char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        // The braces build a string of exactly two chars, so a zero byte is kept: U+00E9 gives 00
        // E9 with the big end first and E9 00 with the little end first.
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

// A list whose <plist> element has that many attributes.
std::string withAttributes(int count) {
    std::string text = "<plist";
    // The number makes each name different (a0, a1, a2), because XML does not allow an element to
    // repeat an attribute name; with equal names the text would be malformed whatever the count.
    for (int i = 0; i < count; ++i) text += " a" + std::to_string(i) + "=\"\"";
    return text + "><dict><key>v</key><true/></dict></plist>";
}

// Repeats the opening tag, then the inner text, then the closing tag, so a depth of 2 around x
// gives open open x close close. It loops rather than recurses, so a depth of 5000 costs the test
// no stack.
std::string nested(const std::string& open, const std::string& close, int depth, const std::string& inner) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += inner;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

TEST(PropertyList, EveryValueTypeRoundTrips) {
    // This dict is used twice, as an item of the list and as a value of the map, so nesting is
    // covered under both kinds of container.
    ValueMap inner{{"n", Value(-7)}, {"flag", Value(false)}};
    ValueVector list{Value(1), Value("two"), Value(3.25), Value(inner), Value(ValueVector{})};
    // The two integers are the ends of the 32-bit int range. The lower one is written as a
    // subtraction because 2147483648 does not fit an int, so its negation would not be an int
    // literal.
    const ValueMap map{
        {"text", Value("a <b> & \"c\" 'd' \xE4\xB8\xAD")},
        {"empty", Value("")},
        {"int", Value(2147483647)},
        {"negative", Value(-2147483647 - 1)},
        {"real", Value(0.1)},
        {"yes", Value(true)},
        {"no", Value(false)},
        {"list", Value(list)},
        {"dict", Value(inner)},
        {"emptyDict", Value(ValueMap{})},
    };
    std::string text;
    ASSERT_TRUE(PropertyList::writeMap(map, &text));
    // Comparing whole maps catches a lost or an added key as well as a changed value; the written
    // text is printed when they differ.
    EXPECT_EQ(readMap(text), map) << text;

    // A list with an array at its root has its own writer and reader functions, so it needs a
    // round trip of its own.
    std::string vectorText;
    ASSERT_TRUE(PropertyList::writeVector(list, &vectorText));
    EXPECT_EQ(PropertyList::readVector(vectorText.data(), vectorText.size()), list);
}

TEST(PropertyList, DatesDataAndLargeIntegersReadAsTheyMayBeKept) {
    // Dates and data are expected back as the text between their tags, not decoded. The big
    // integer is 2^32, one past what 32 unsigned bits hold, and is checked as a double, which
    // represents it exactly.
    const ValueMap map = readMap(inList("<dict><key>d</key><date>2020-01-02T03:04:05Z</date>"
                                        "<key>b</key><data>AAEC</data><key>big</key><integer>4294967296</integer>"
                                        "<key>r</key><real>-1.5e3</real><key>e</key><string/></dict>"));
    // An ASSERT rather than an EXPECT: it leaves the test on a wrong count, before at() could
    // throw for a key that is missing.
    ASSERT_EQ(map.size(), 5u);
    EXPECT_EQ(map.at("d").asString(), "2020-01-02T03:04:05Z");
    EXPECT_EQ(map.at("b").asString(), "AAEC");
    EXPECT_EQ(map.at("big").asDouble(), 4294967296.0);
    EXPECT_EQ(map.at("r").asDouble(), -1500.0);
    EXPECT_EQ(map.at("e").asString(), "");
}

TEST(PropertyList, MalformedBinaryAndTooDeepListsGiveNothing) {
    // The cases cover a key without a value, a value without a key, bad numbers, an unknown
    // element, an array where a dict is wanted, a dict outside a plist element and a plist left
    // open. In the nested array case the outer dict counts as a level too, so maxDepth arrays
    // inside it make maxDepth + 1 levels.
    const std::string cases[] = {
        "",
        "garbage",
        std::string("bplist00\xd1\x01\x02", 11),
        inList("<dict><key>a</key></dict>"),
        inList("<dict><string>x</string></dict>"),
        inList("<dict><key>a</key><integer>12x</integer></dict>"),
        inList("<dict><key>a</key><real>abc</real></dict>"),
        inList("<dict><key>a</key><unknown/></dict>"),
        inList("<array/>"),
        "<dict><key>a</key><true/></dict>",
        inList("<dict><key>a</key><true/>"),
        inList("<dict><key>a</key>" + nested("<array>", "</array>", PropertyList::maxDepth, "") + "</dict>"),
        inList(nested("<dict><key>k</key>", "</dict>", 5000, "<true/>")),
    };
    // Only the first 80 characters go into a failure message, as the deepest case is many
    // thousands of characters long.
    for (const std::string& text : cases) EXPECT_TRUE(readMap(text).empty()) << text.substr(0, 80);
    EXPECT_TRUE(PropertyList::readVector("x", 1).empty());
    // A null pointer with a length of zero has to be accepted as an empty text.
    EXPECT_TRUE(PropertyList::readMap(nullptr, 0).empty());
}

// Lists as other tools write them, with what Python's plistlib reads from
// each (its reading written out here): the reader reads the same.
TEST(PropertyList, ListsAreReadAsPlistlibReadsThem) {
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // Puts the fragment under the single key "v", so the expected map of such a case has that one
    // entry.
    const auto stringOf = [](const std::string& inside) { return inList("<dict><key>v</key>" + inside + "</dict>"); };
    // Some expectations follow from XML's own rules. A raw CR LF or CR becomes a LF, but the
    // reference &#13; stays a CR, so "a\r\nb\rc&#13;" reads as "a\nb\nc\r". Others are choices the
    // reader must keep: of two dicts under the plist element the last one counts, and an array
    // before the dict is passed over.
    const struct {
        const char* name;
        std::string text;
        ValueMap read;
    } cases[] = {
        {"a CDATA section", stringOf("<string>a<![CDATA[<b> & ]]>c</string>"), {{"v", Value("a<b> & c")}}},
        {"a comment", stringOf("<string>a<!-- note -->b</string>"), {{"v", Value("ab")}}},
        {"a processing instruction", stringOf("<string>a<?pi x?>b</string>"), {{"v", Value("ab")}}},
        {"white space around a comment", stringOf("<string> <!-- x --> </string>"), {{"v", Value("  ")}}},
        {"a CDATA section of white space", stringOf("<string><![CDATA[ ]]></string>"), {{"v", Value(" ")}}},
        {"line ends", stringOf("<string>a\r\nb\rc&#13;</string>"), {{"v", Value("a\nb\nc\r")}}},
        // plistlib.dumps({" ": 1, "\t": 2, "": 3, "spaces": "   ", "line": "\n", "tab": "\t"})
        {"keys and strings of white space",
         head +
             "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
             "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n<dict>\n"
             "\t<key></key>\n\t<integer>3</integer>\n\t<key>\t</key>\n\t<integer>2</integer>\n"
             "\t<key> </key>\n\t<integer>1</integer>\n\t<key>line</key>\n\t<string>\n</string>\n"
             "\t<key>spaces</key>\n\t<string>   </string>\n\t<key>tab</key>\n\t<string>\t</string>\n"
             "</dict>\n</plist>\n",
         {{"", Value(3)},
          {"\t", Value(2)},
          {" ", Value(1)},
          {"line", Value("\n")},
          {"spaces", Value("   ")},
          {"tab", Value("\t")}}},
        {"ISO-8859-1",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><plist><dict><key>caf\xE9</key><string>\xE9t\xE9</string>"
         "</dict></plist>",
         {{"caf\xC3\xA9", Value("\xC3\xA9t\xC3\xA9")}}},
        {"Windows-1252",
         "<?xml version='1.0' encoding='windows-1252'?><plist><dict><key>v</key><string>\x80 caf\xE9</string>"
         "</dict></plist>",
         {{"v", Value("\xE2\x82\xAC caf\xC3\xA9")}}},
        {"UTF-16, little end first", utf16(u"<plist><dict><key>\u00e9</key><true/></dict></plist>", false),
         {{"\xC3\xA9", Value(true)}}},
        {"UTF-16, big end first, declared",
         utf16(u"<?xml version='1.0' encoding='UTF-16'?><plist><dict><key>\U0001F600</key><false/></dict></plist>",
               true),
         {{"\xF0\x9F\x98\x80", Value(false)}}},
        {"a byte-order mark of UTF-8", "\xEF\xBB\xBF" + stringOf("<string>x</string>"), {{"v", Value("x")}}},
        {"numbers with white space around them",
         inList("<dict><key>i</key><integer> 12 </integer><key>r</key><real>\t1.5\n</real></dict>"),
         {{"i", Value(12)}, {"r", Value(1.5)}}},
        {"numbers as Python writes them",
         inList("<dict><key>hex</key><integer>0x1F</integer><key>plus</key><integer>+5</integer>"
                "<key>grouped</key><integer>1_000</integer><key>real</key><real>1_0.5</real></dict>"),
         {{"hex", Value(31)}, {"plus", Value(5)}, {"grouped", Value(1000)}, {"real", Value(10.5)}}},
        {"references", stringOf("<string>&quot;&apos;&#65;&#x42;&lt;&gt;&amp;</string>"),
         {{"v", Value("\"'AB<>&")}}},
        {"a document type with a subset",
         head + "<!DOCTYPE plist [ <!ELEMENT plist ANY> <!-- ]> --> ]>\n<plist><dict><key>v</key><string>x</string>"
                "</dict></plist>",
         {{"v", Value("x")}}},
        // A quote inside an instruction opens no literal: the comment after
        // the list is a comment, whatever it holds.
        {"an instruction holding a quote in the subset",
         head + "<!DOCTYPE plist [<?pi \"?>]>\n<plist><dict><key>v</key><string>A</string></dict></plist>\n"
                "<!-- \"]><plist version=\"1.0\"><dict><key>v</key><string>B</string></dict></plist><?x --><?y ?>\n",
         {{"v", Value("A")}}},
        {"markup declarations holding \"]>\" in the subset",
         head + "<!DOCTYPE plist [ <?pi ]> ?> <!ELEMENT plist ANY> <!ATTLIST plist version CDATA '1.0]>'>\n"
                "<!NOTATION n SYSTEM \"]>\"> %pe; ] >\n<plist><dict><key>v</key><string>x</string></dict></plist>",
         {{"v", Value("x")}}},
        {"an encoding declared after 512 bytes",
         "<?xml version=\"1.0\"" + std::string(520, ' ') +
             "encoding=\"ISO-8859-1\"?><plist><dict><key>v</key><string>\xE9</string></dict></plist>",
         {{"v", Value("\xC3\xA9")}}},
        {"two values under <plist>",
         inList("<dict><key>v</key><string>1</string></dict><dict><key>v</key><string>2</string></dict>"),
         {{"v", Value("2")}}},
        {"an array before the dict under <plist>", inList("<array/><dict><key>v</key><true/></dict>"),
         {{"v", Value(true)}}},
        {"as many attributes as are read", withAttributes(cocos2d::maxXmlAttributes), {{"v", Value(true)}}},
    };
    for (const auto& c : cases) {
        // The capture ends before the comparison, since a failure is itself printed to standard
        // output and would be swallowed. What the reader logged is added to the message, where it
        // usually tells why a case gave nothing.
        testing::internal::CaptureStdout();
        const ValueMap read = readMap(c.text);
        const std::string logged = testing::internal::GetCapturedStdout();
        EXPECT_EQ(read, c.read) << c.name << "\n" << logged;
    }
}

// What plistlib refuses (or a value the reader would read only in part) is
// refused as a whole, with a log line that names the list and says why.
TEST(PropertyList, WhatPlistlibRefusesIsRefusedWhole) {
    const auto stringOf = [](const std::string& inside) {
        // A good entry "a" stands before the one under test. If the reader merely dropped the bad
        // value, the map would still hold "a", so an empty map proves that the whole list was
        // refused.
        return inList("<dict><key>a</key><true/><key>v</key>" + inside + "</dict>");
    };
    // The attribute case builds its text from maxXmlAttributes but spells out 64 in the expected
    // message, so a change of that constant has to be made here too. In the surrogate case the
    // literal is split before the b, because a hex escape takes in every hex digit after it and
    // would read \x80b as one escape.
    const struct {
        const char* name;
        std::string text;
        const char* why; // in the log line
    } cases[] = {
        {"a reference to U+0000", stringOf("<string>a&#x0;b</string>"), "&#x0;"},
        {"a reference to U+0001", stringOf("<string>a&#1;b</string>"), "&#1;"},
        {"a reference to a surrogate", stringOf("<string>&#xD800;</string>"), "&#xD800;"},
        {"a reference to U+FFFE", stringOf("<string>&#xFFFE;</string>"), "&#xFFFE;"},
        {"an undefined entity", stringOf("<string>a&foo;b</string>"), "&foo;"},
        {"a bare ampersand", stringOf("<string>a & b</string>"), "\"&"},
        {"a control character", stringOf("<string>a\x01</string>"), "U+0001"},
        {"a NUL byte", stringOf(std::string("<string>a\0b</string>", 14)), "U+0000"},
        {"bytes that are not UTF-8", stringOf("<string>\xE9</string>"), "not UTF-8"},
        {"\"]]>\" in text", stringOf("<string>a ]]> b</string>"), "]]>"},
        {"\"--\" in a comment", stringOf("<string>a<!-- x -- y -->b</string>"), "comment"},
        {"a CDATA section not closed", stringOf("<string><![CDATA[x</string>"), "CDATA"},
        {"text after the list", stringOf("<string>x</string>") + "junk", "outside the root"},
        {"a second root", stringOf("<string>x</string>") + "<plist/>", "after the root"},
        {"an entity declaration", "<!DOCTYPE plist [ <!ENTITY e \"z\"> ]><plist><dict><key>v</key><string>&e;</string>"
                                  "</dict></plist>",
         "entity declaration"},
        {"an entity declared after an instruction holding a quote",
         "<!DOCTYPE plist [<?pi \"?><!ENTITY e \"z\"><?pi \"?>]><plist><dict><key>v</key><string>x</string></dict>"
         "</plist>",
         "entity declaration"},
        {"text in the subset", "<!DOCTYPE plist [ junk ]><plist><dict/></plist>", "subset does not have"},
        {"text after the subset", "<!DOCTYPE plist [ ] x><plist><dict/></plist>", "after a document type's subset"},
        {"a subset not closed", "<!DOCTYPE plist [ <!ELEMENT plist ANY>", "not closed"},
        {"an XML declaration in the subset", "<!DOCTYPE plist [ <?xml version='1.0'?> ]><plist><dict/></plist>",
         "XML declaration"},
        {"an element inside a string", stringOf("<string>x<b/>y</string>"), "<string> holds an element"},
        {"an element inside a <true>", stringOf("<true><integer>1</integer></true>"), "<true> holds an element"},
        {"a refused value before the list", inList("<dict><key>a</key></dict><dict/>"), "has no value"},
        {"no bytes", "", "empty"},
        {"more attributes than are read", withAttributes(cocos2d::maxXmlAttributes + 1), "more than 64 attributes"},
        {"a real as an integer", stringOf("<integer>12.0</integer>"), "not a number"},
        {"a signed hexadecimal integer", stringOf("<integer>-0x10</integer>"), "not a number"},
        {"an empty integer", stringOf("<integer></integer>"), "not a number"},
        {"a hexadecimal real", stringOf("<real>0x1p3</real>"), "not a number"},
        {"a misplaced underscore", stringOf("<integer>1__0</integer>"), "not a number"},
        {"an encoding not read", "<?xml version=\"1.0\" encoding=\"KOI8-R\"?>" + stringOf("<string>x</string>"),
         "KOI8-R"},
        {"a byte US-ASCII does not have",
         "<?xml version=\"1.0\" encoding=\"US-ASCII\"?>" + stringOf("<string>\xE9</string>"), "US-ASCII"},
        {"a byte Windows-1252 does not have",
         "<?xml version=\"1.0\" encoding=\"windows-1252\"?>" + stringOf("<string>\x81</string>"), "Windows-1252"},
        {"UTF-16 declared as UTF-8", utf16(u"<?xml version='1.0' encoding='UTF-8'?><plist/>", false), "UTF-8"},
        {"a lone surrogate of UTF-16", utf16(std::u16string(u"<a>") + char16_t(0xD800) + u"</a>", false),
         "surrogate"},
        // A script's text keeps a lone surrogate as the three bytes of its value.
        {"a lone surrogate's bytes in a string", stringOf("<string>a\xED\xA0\x80" "b</string>"), "U+D800"},
        {"a lone surrogate's bytes in a key", inList("<dict><key>\xED\xBF\xBF</key><true/></dict>"), "U+DFFF"},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStdout();
        // The third argument is the name the log line must carry; the check below expects it at
        // the start of what was logged.
        const ValueMap read = PropertyList::readMap(c.text.data(), c.text.size(), "fixture.plist");
        const std::string logged = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(read.empty()) << c.name;
        // Searching backwards from position 0 can match only at the very start, so this is a test
        // for a prefix: nothing may be logged ahead of the refusal.
        EXPECT_EQ(logged.rfind("PropertyList: fixture.plist: ", 0), 0u) << c.name << ": " << logged;
        EXPECT_NE(logged.find(c.why), std::string::npos) << c.name << ": " << logged;
    }
}

// What the reader gives a builder, a value in a line each.
class TracingBuilder : public PropertyList::ListBuilder {
public:
    explicit TracingBuilder(int refuseAt = -1) : refuseAt_(refuseAt) {}
    bool openDict() override { return add("{"); }
    bool openArray() override { return add("["); }
    // Arrays and dicts end through the same call, so a trace shows "}" for both, even after a "[".
    bool close() override { return add("}"); }
    bool key(const std::string& name) override { return add(name + ":"); }
    bool scalar(Value&& value) override { return add(value.asString()); }
    std::string trace;

private:
    // Every callback of the reader passes through here, which makes the count run over all kinds
    // of calls in the order they come. A refused call is counted but leaves no line in the trace.
    bool add(const std::string& line) {
        if (calls_++ == refuseAt_) return false;
        trace += line + "\n";
        return true;
    }
    // The zero-based number of the call that answers false. The default of -1 matches none, as the
    // count starts at 0 and goes up.
    int refuseAt_;
    int calls_ = 0;
};

// A builder gets every dict's keys in the document's order, a key given
// twice each time; one that cannot hold a value stops the reading, and the
// list is refused with the reader's log line.
TEST(PropertyList, ABuilderGetsTheListInTheDocumentsOrder) {
    const std::string text = inList("<dict><key>zeta</key><integer>1</integer><key>alpha</key><array><string>a"
                                    "</string><dict><key>y</key><true/><key>x</key><false/></dict></array>"
                                    "<key>zeta</key><real>2.5</real></dict>");
    TracingBuilder whole;
    ASSERT_TRUE(PropertyList::read(text.data(), text.size(), "fixture.plist", "", whole));
    // The repeated key "zeta" shows up twice, and "zeta" stays ahead of "alpha", so neither
    // merging nor sorting takes place before the builder is called.
    EXPECT_EQ(whole.trace, "{\nzeta:\n1\nalpha:\n[\na\n{\ny:\ntrue\nx:\nfalse\n}\n}\nzeta:\n2.5\n}\n");
    // Calls 0 to 3 are the dict, "zeta:", its 1 and "alpha:", so call 4, the opening of the array,
    // is the refused one. The builder has taken the first four by then: a false result does not
    // mean that it received nothing.
    TracingBuilder refusing(4);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(PropertyList::read(text.data(), text.size(), "fixture.plist", "", refusing));
    // The whole output is compared, so the refusal must be logged once, with no second message as
    // the reader unwinds.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "PropertyList: fixture.plist: too large to read; nothing is read\n");
}

// Nesting past the limit is refused when read and when written, with a log
// line that names the limit; a file's refusal names the file.
TEST(PropertyList, NestingPastTheLimitIsRefusedNamingIt) {
    const std::string limit = "limit of " + std::to_string(PropertyList::maxDepth) + " levels";
    // The first text goes over the limit with an innermost array that is empty, the second with
    // one that holds a value, so the depth must be checked when a container opens and not only
    // when something is put in it.
    const std::string texts[] = {
        inList("<dict><key>a</key>" + nested("<array>", "</array>", PropertyList::maxDepth, "") + "</dict>"),
        inList("<dict><key>a</key>" + nested("<array>", "</array>", PropertyList::maxDepth, "<true/>") + "</dict>"),
        inList(nested("<dict><key>k</key>", "</dict>", 5000, "<true/>")),
    };
    TempFolder folder;
    for (const std::string& text : texts) {
        const std::string path = folder.write("deep.plist", text);
        testing::internal::CaptureStdout();
        EXPECT_TRUE(cocos2d::FileUtils::getInstance()->getValueMapFromFile(path).empty());
        const std::string logged = testing::internal::GetCapturedStdout();
        EXPECT_NE(logged.find("PropertyList: " + path + ": "), std::string::npos) << logged;
        EXPECT_NE(logged.find(limit), std::string::npos) << logged;
    }
    // The braces matter: with ValueVector() in their place the line would declare a function. One
    // array to start with and maxDepth wrappings make maxDepth + 1 arrays, and the dict passed to
    // the writer adds one more level.
    Value deep(ValueVector{});
    for (int i = 0; i < PropertyList::maxDepth; ++i) deep = Value(ValueVector{deep});
    std::string text;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(PropertyList::writeMap({{"deep", deep}}, &text));
    EXPECT_NE(testing::internal::GetCapturedStdout().find(limit), std::string::npos);
}

// A list file that gives no list says why: empty, not found, or there but
// unreadable, with the cause.
TEST(PropertyList, AnEmptyMissingOrUnreadableFileIsRefusedNamingIt) {
    TempFolder folder;
    const std::string pipe = folder.pathOf("pipe.plist");
    // Opening a FIFO to read normally blocks until a writer appears, and none does here, so a
    // reader that opened it that way would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    // /proc/self/mem opens, but a read at its start fails because nothing is mapped at address 0.
    // It stands for a file whose error shows up only while reading, unlike the folder and the
    // FIFO, which are refused for their type.
    const struct {
        std::string path;
        std::string why;
    } cases[] = {
        {folder.write("empty.plist", ""), "empty"},
        {folder.pathOf("missing.plist"), "not found"},
        {folder.path(), "cannot be read (it is a folder, not a regular file)"},
        {pipe, "cannot be read (it is a FIFO, not a regular file)"},
        {"/proc/self/mem", "cannot be read (Input/output error)"},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStdout();
        EXPECT_TRUE(cocos2d::FileUtils::getInstance()->getValueMapFromFile(c.path).empty());
        EXPECT_TRUE(cocos2d::FileUtils::getInstance()->getValueVectorFromFile(c.path).empty());
        const std::string logged = testing::internal::GetCapturedStdout();
        const std::string line = "PropertyList: " + c.path + ": " + c.why + "; nothing is read\n";
        // Each path is read once as a map and once as a vector, so the same line is expected
        // twice. Comparing the full output also rules out further messages.
        EXPECT_EQ(logged, line + line);
    }
}

TEST(PropertyList, NestingUpToTheLimitIsRead) {
    // The outer dict and maxDepth - 1 arrays make exactly maxDepth levels, the deepest list that
    // is still read; one more array gives the refused case of the tests above.
    const ValueMap map = readMap(
        inList("<dict><key>a</key>" + nested("<array>", "</array>", PropertyList::maxDepth - 1, "") + "</dict>"));
    EXPECT_EQ(map.size(), 1u);
}

TEST(PropertyList, TheWriterRefusesWhatTheReaderWouldNot) {
    Value deep(ValueVector{});
    for (int i = 0; i < PropertyList::maxDepth + 1; ++i) deep = Value(ValueVector{deep});
    // A marker value: a refused write must leave the caller's string as it was, with no
    // half-written list in it.
    std::string text = "untouched";
    EXPECT_FALSE(PropertyList::writeMap({{"deep", deep}}, &text));
    EXPECT_EQ(text, "untouched");
}

// Every string goes out so that the reader takes it back exactly, or the
// list is refused with a log line naming where it stands: never cut or
// replaced while reported written. Each text is tried as a value, as a key
// and as an item of a nested array.
TEST(PropertyList, TextIsKeptExactlyOrTheListRefused) {
    // The kept texts include some that plain output would change on the way back. A bare CR, for
    // one, would be read as a LF, so the writer has to send it in a form that survives, and "]]>"
    // may not stand in text as it is. The refused ones hold characters XML 1.0 does not have, lone
    // surrogates or bytes that are not UTF-8.
    const struct {
        std::string text;
        bool kept;
        const char* named; // what the log line says the text holds
    } cases[] = {
        {"", true, ""},
        {"a <b> & c ]]>", true, ""},
        {"line\r\nbreaks\rkept\n", true, ""},
        {"  ", true, ""},
        {"\t", true, ""},
        {"\n\r ", true, ""},
        {" padded ", true, ""},
        {"\xEF\xBF\xBD replacement", true, ""},
        {"\xF0\x9F\x98\x80 astral", true, ""},
        {"\x7F\xC2\x85 del and next-line", true, ""},
        {std::string("x\0y", 3), false, "U+0000"},
        {"x\x01y", false, "U+0001"},
        {"\x1B", false, "U+001B"},
        {"x\xED\xA0\x80y", false, "the lone surrogate U+D800"},
        {"x\xED\xB0\x80", false, "the lone surrogate U+DC00"},
        {"\xEF\xBF\xBE", false, "U+FFFE"},
        {"x\xEF\xBF\xBF", false, "U+FFFF"},
        {"\xFF", false, "bytes that are not UTF-8"},
        {"cut \xE4\xB8", false, "bytes that are not UTF-8"},
    };
    for (const auto& c : cases) {
        const ValueMap lists[] = {
            {{"v", Value(c.text)}},
            {{c.text, Value(1)}},
            {{"outer", Value(ValueMap{{"list", Value(ValueVector{Value(1), Value(c.text)})}})}},
        };
        // Matches the lists above by index. For the text used as a key just the opening quote is
        // checked, since the place is then named by the refused text itself. In the nested case
        // [1] is the zero-based position, after the plain 1 at [0].
        const std::string where[] = {"\"v\"", "\"", "\"outer\" > \"list\" > [1]"};
        for (size_t i = 0; i < 3; ++i) {
            std::string text = "untouched";
            testing::internal::CaptureStdout();
            const bool written = PropertyList::writeMap(lists[i], &text);
            const std::string logged = testing::internal::GetCapturedStdout();
            EXPECT_EQ(written, c.kept) << i << " " << c.named << " " << text;
            // Branches on what the writer reported rather than on what was expected, so a text
            // wrongly accepted still gets the check that it reads back the same.
            if (written) {
                EXPECT_EQ(readMap(text), lists[i]) << i << " " << text;
            } else {
                EXPECT_EQ(text, "untouched");
                EXPECT_NE(logged.find(std::string("at ") + where[i]), std::string::npos) << logged;
                EXPECT_NE(logged.find(std::string("holds ") + c.named), std::string::npos) << logged;
            }
        }
        ValueVector vector{Value(c.text)};
        std::string text;
        testing::internal::CaptureStdout();
        EXPECT_EQ(PropertyList::writeVector(vector, &text), c.kept);
        // The result is not needed, but the call is: it ends the capture, and googletest does not
        // allow a second capture to start while one is running, as the next round would do.
        testing::internal::GetCapturedStdout();
        if (c.kept) {
            EXPECT_EQ(PropertyList::readVector(text.data(), text.size()), vector);
        }
    }
}

} // namespace
