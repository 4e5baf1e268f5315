#pragma once

#include "XJutilCall.h"

#include <string>

class XJutil;

// The utility functions of the script class "XJutil": clipboard, digests,
// fast hashes, server request keys and the screen size. Each sets the
// call's result; false only when the call must fail.
namespace xjutilutilities {

bool copyToClipboard(const XJutilCall& call, XJutil&, const std::string& text);
// Its argument is converted to a string and nothing is computed: the
// checksum was never written.
bool crc(const XJutilCall& call, XJutil&, const StringConversionOnly&);
bool md5(const XJutilCall& call, XJutil&, const std::string& text);
bool fasthash32(const XJutilCall& call, XJutil&, const std::string& text);
bool fasthash64(const XJutilCall& call, XJutil&, const std::string& text);
bool dispatchKey(const XJutilCall& call, XJutil&, const std::string& first, const std::string& second);
bool loginKey(const XJutilCall& call, XJutil&, const std::string& first, const std::string& second);
bool screenWidth(const XJutilCall& call, XJutil&);
bool screenHeight(const XJutilCall& call, XJutil&);

} // namespace xjutilutilities
