/*
 * Turns an XML document into start, text and end events for a delegator. The bytes first go
 * through prepareXml, then tinyxml2 builds the whole document, and only then does Reporter walk
 * it, so a document that fails on the way causes no events.
 */
#include "files/SAXParser.h"

#include "base/Log.h"
#include "files/FileUtils.h"
#include "files/XmlText.h"

#include <tinyxml2.h>

#include <vector>

namespace cocos2d {

namespace {

// Elements nested deeper are refused: the report walks them recursively.
constexpr int maxDepth = 500;

// Walks a parsed document and hands each event to the delegator.
class Reporter : public tinyxml2::XMLVisitor {
public:
    Reporter(SAXParser* parser, SAXDelegator* delegator) : parser_(parser), delegator_(delegator) {}

    bool VisitEnter(const tinyxml2::XMLElement& element, const tinyxml2::XMLAttribute* first) override {
        // The pointers belong to the parsed document and the array to this call, so a delegator
        // copies what it keeps. An element without attributes gets an array holding just the null.
        std::vector<const char*> attributes;
        for (const tinyxml2::XMLAttribute* a = first; a; a = a->Next()) {
            attributes.push_back(a->Name());
            attributes.push_back(a->Value());
        }
        attributes.push_back(nullptr);
        delegator_->startElement(parser_, element.Name(), attributes.data());
        return true;
    }

    bool VisitExit(const tinyxml2::XMLElement& element) override {
        delegator_->endElement(parser_, element.Name());
        return true;
    }

    bool Visit(const tinyxml2::XMLText& text) override {
        const std::string value = text.Value() ? text.Value() : "";
        delegator_->textHandler(parser_, value.data(), static_cast<int>(value.size()));
        return true;
    }

private:
    SAXParser* parser_;
    SAXDelegator* delegator_;
};

} // namespace

bool SAXParser::init(const char* encoding) {
    if (!encoding) return false;
    encoding_ = encoding;
    return true;
}

bool SAXParser::parse(const char* xmlData, size_t dataLength) {
    if (!xmlData) return false;
    PreparedXml prepared;
    std::string failure;
    if (!prepareXml(xmlData, dataLength, encoding_, maxDepth, &prepared, &failure)) {
        // A document over a limit may still be well-formed, so its message goes without that
        // prefix.
        log("SAXParser: %s%s", prepared.overLimit ? "" : "not well-formed XML: ", failure.c_str());
        return false;
    }
    tinyxml2::XMLDocument document;
    if (document.Parse(prepared.text.data(), prepared.text.size()) != tinyxml2::XML_SUCCESS) {
        log("SAXParser: not well-formed XML: %s", document.ErrorStr());
        return false;
    }
    // Without a delegator the call still tells whether the document parses.
    if (!delegator_) return true;
    Reporter reporter(this, delegator_);
    return document.Accept(&reporter);
}

// The one-argument overload takes a path, not XML text.
bool SAXParser::parse(const std::string& filename) {
    const Data data = FileUtils::getInstance()->getDataFromFile(filename);
    if (data.isNull()) return false;
    return parse(reinterpret_cast<const char*>(data.getBytes()), static_cast<size_t>(data.getSize()));
}

} // namespace cocos2d
