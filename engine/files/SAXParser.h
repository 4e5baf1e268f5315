#pragma once

#include <cstddef>
#include <string>

namespace cocos2d {

// What a SAX parse reports, in document order: an element's start (with its
// attributes as name, value pairs ending in null), its character data, and
// its end. An empty element gives a start and an end.
class SAXDelegator {
public:
    virtual ~SAXDelegator() = default;
    virtual void startElement(void* ctx, const char* name, const char** atts) = 0;
    virtual void endElement(void* ctx, const char* name) = 0;
    virtual void textHandler(void* ctx, const char* s, int len) = 0;
};

// The engine's XML parser object: it keeps the name of the text encoding it
// was set up with and reports a document to its delegator. Property lists
// themselves are read by PropertyList.
//
// A document is read as prepareXml reads it: in the encoding the parser was
// set up with whatever the document declares (a script's text is UTF-8
// already), else in the one the document gives; an element's text comes
// whole, whatever comments, processing instructions and CDATA sections
// split it, and text that is all white space is reported too.
class SAXParser {
public:
    // Stores the encoding name; false (and nothing stored) for none.
    bool init(const char* encoding);
    const std::string& getEncoding() const { return encoding_; }

    void setDelegator(SAXDelegator* delegator) { delegator_ = delegator; }
    // Reports the document in the text (or the file at the path); false when
    // it is not well-formed XML (or not in an encoding read), in which case
    // nothing is reported.
    bool parse(const char* xmlData, size_t dataLength);
    bool parse(const std::string& filename);

private:
    std::string encoding_;
    SAXDelegator* delegator_ = nullptr;
};

} // namespace cocos2d
