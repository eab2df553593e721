// The bounded queue between a producing and a consuming thread: every item in order and then the end,
// the producer's failure after its items, a stop that frees a producer waiting for room, and emptied
// items handed back.

#include "platform/xl/BoundedQueue.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using xl::BoundedQueue;

// Everything the consumer takes, up to the end; `failure` gets the message of what it throws.
std::vector<int> TakeAll(BoundedQueue<int>& q, std::string* failure = nullptr) {
    std::vector<int> got;
    try {
        while (std::optional<int> item = q.Pop())
            got.push_back(*item);
    } catch (const std::runtime_error& e) {
        if (failure) *failure = e.what();
    }
    return got;
}

TEST(BoundedQueue, ItemsArriveInOrderThenTheEnd) {
    std::vector<int> expected;
    for (int i = 0; i < 1000; ++i)
        expected.push_back(i);
    for (size_t capacity : {size_t(1), size_t(3), size_t(2000)}) {
        BoundedQueue<int> q(capacity);
        std::thread producer([&] {
            for (int i : expected)
                ASSERT_TRUE(q.Push(int(i)));
            q.Close();
        });
        EXPECT_EQ(TakeAll(q), expected) << capacity;
        producer.join();
        EXPECT_FALSE(q.Pop()) << "the end stays the end";
    }
}

TEST(BoundedQueue, TheProducersFailureReachesTheConsumerAfterItsItems) {
    BoundedQueue<int> q(2);
    std::thread producer([&] {
        for (int i = 0; i < 5; ++i)
            q.Push(int(i));
        q.Fail(std::make_exception_ptr(std::runtime_error("parte danificada")));
    });
    std::string failure;
    EXPECT_EQ(TakeAll(q, &failure), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(failure, "parte danificada");
    producer.join();
}

TEST(BoundedQueue, StopFreesBothSides) {
    // A producer waiting for room returns false and pushes nothing more.
    BoundedQueue<int> full(1);
    ASSERT_TRUE(full.Push(1));
    bool pushed = true;
    std::thread producer([&] { pushed = full.Push(2); });
    full.Stop();
    producer.join();
    EXPECT_FALSE(pushed);
    EXPECT_FALSE(full.Push(3));
    EXPECT_FALSE(full.Pop()) << "a stopped queue gives nothing, even what it holds";

    // A consumer waiting for an item gets nothing.
    BoundedQueue<int> empty(1);
    std::optional<int> got = 0;
    std::thread consumer([&] { got = empty.Pop(); });
    empty.Stop();
    consumer.join();
    EXPECT_FALSE(got);
}

TEST(BoundedQueue, EmptiedItemsComeBackForReuse) {
    BoundedQueue<std::vector<int>> q(4);
    std::vector<int> buffer;
    EXPECT_FALSE(q.Reuse(buffer));
    buffer.reserve(100);
    const int* storage = buffer.data();
    q.Recycle(std::move(buffer));
    std::vector<int> again;
    ASSERT_TRUE(q.Reuse(again));
    EXPECT_EQ(again.data(), storage);
    EXPECT_FALSE(q.Reuse(again));
}

} // namespace
