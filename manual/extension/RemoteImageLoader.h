#pragma once

#include <jsapi.h>

#include <chrono>

// "jsb.loadRemoteImg"(url, callback): loads an image from a URL into the
// texture cache (the URL is its key, so a cached one is not fetched again)
// and calls back once on the main thread: (true, texture), (false, null)
// when the bytes are no image, or (false) when the download failed, the
// server announced no size or a size over the bound, or the download
// outlasted its deadline.
bool js_load_remote_image(JSContext* cx, unsigned argc, JS::Value* vp);

// The most bytes an image may announce and bring: a larger announcement
// fails as soon as the headers arrive.
constexpr size_t remoteImageMaxBytes = size_t(16) << 20;
// The longest a download may take, however steadily its bytes trickle in;
// LOAD_REMOTE_IMG_DEADLINE (seconds) sets a shorter one.
constexpr std::chrono::seconds remoteImageDefaultDeadline{60};

// The deadline that a LOAD_REMOTE_IMG_DEADLINE setting (null when unset)
// gives: its seconds rounded up to whole milliseconds, at most the default.
// A setting that is not a positive number is ignored with a log line.
std::chrono::milliseconds remoteImageDeadlineFrom(const char* setting);
