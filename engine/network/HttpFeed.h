#pragma once

#include "network/HttpExchange.h"

#include <cstddef>

namespace cocos2d {
namespace network {

// Requests that the HTTP client's thread takes one after another, a few at
// a time, handing each outcome back on that thread: for work that runs off
// the main thread from end to end, so that a request follows the last one's
// end at once rather than at the next frame. Only plain data passes.
class HttpFeed {
public:
    virtual ~HttpFeed() = default;
    // The client's thread: the next request and a number that names it, or
    // false when there are none for now: the feed is asked again as each
    // request under way ends, and ends once none is under way and it has
    // none (a request may be sent again as another ends, under its number).
    virtual bool next(size_t& number, HttpExchangeRequest& request) = 0;
    // The client's thread: what came of one, as each ends.
    virtual void finished(size_t number, HttpExchangeOutcome&& outcome) = 0;
    // The main thread: the client ended with the feed's work unfinished
    // (finished() will not be called again).
    virtual void abandoned() {}
};

} // namespace network
} // namespace cocos2d
