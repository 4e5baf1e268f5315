/*
 * Runs a function on a pthread with a chosen stack size, passing the function in and its result
 * out through a struct on the caller's stack.
 */
#include "ThreadStack.h"

#include <pthread.h>

namespace platform {

namespace {

struct Run {
    const std::function<int()>* body;
    int result;
};

void* runBody(void* argument) {
    auto* run = static_cast<Run*>(argument);
    run->result = (*run->body)();
    return nullptr;
}

} // namespace

int runWithStack(size_t stackBytes, const std::function<int()>& body) {
    Run run{&body, 0};
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return body();
    pthread_t thread;
    // A size the system refuses, such as one below its minimum, also leads to the body running on
    // the calling thread.
    const bool started = pthread_attr_setstacksize(&attributes, stackBytes) == 0 &&
                         pthread_create(&thread, &attributes, runBody, &run) == 0;
    pthread_attr_destroy(&attributes);
    if (!started) return body();
    // The join keeps run alive while the thread uses it and makes the result visible here.
    pthread_join(thread, nullptr);
    return run.result;
}

size_t currentStackSize() {
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0) return 0;
    size_t size = 0;
    if (pthread_attr_getstacksize(&attributes, &size) != 0) size = 0;
    pthread_attr_destroy(&attributes);
    return size;
}

} // namespace platform
