// Feeds arbitrary bytes to the property-list reader. Whatever it reads, the
// writer either refuses (text that XML cannot carry, such as a control
// character or bytes that are not UTF-8 read from the input) or writes a text
// that reads back to the same list: writing that again gives the same text.
#include "files/PropertyList.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

namespace PropertyList = cocos2d::PropertyList;

template <class Container, class Read, class Write>
void checkWrittenTextReadsBack(const Container& read, Read readAgain, Write write) {
    std::string text;
    if (read.empty() || !write(read, &text)) return;
    const Container again = readAgain(text.data(), text.size());
    std::string textAgain;
    if (again.empty() || !write(again, &textAgain) || textAgain != text) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);
    const auto readMap = [](const char* text, size_t length) { return PropertyList::readMap(text, length); };
    const auto readVector = [](const char* text, size_t length) { return PropertyList::readVector(text, length); };
    checkWrittenTextReadsBack(readMap(bytes, size), readMap, PropertyList::writeMap);
    checkWrittenTextReadsBack(readVector(bytes, size), readVector, PropertyList::writeVector);
    return 0;
}
