#pragma once
// moodycamel's lock-free queue, its blocking variant and its lightweight
// semaphore. The semaphore header relies on the queue header's macros, so
// everything includes them through here.
#include <cassert>
#include <concurrentqueue/concurrentqueue.h>
#include <concurrentqueue/lightweightsemaphore.h>
#include <concurrentqueue/blockingconcurrentqueue.h>
