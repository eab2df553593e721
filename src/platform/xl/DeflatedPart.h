#pragma once
// A part of a ZIP package compressed while it is still being written. Its bytes are cut into pieces of
// about PieceSize, and worker threads deflate each piece on its own, so that the compression overlaps the
// work that produces the text and takes more than one core. Each piece but the last ends with a sync
// flush, so the pieces joined in order are one deflate stream; their CRCs are combined the same way.
// Only the compressed pieces are kept, and the writer waits while too many pieces wait for a thread.

#include <condition_variable>
#include <cstddef>
#include <cstring>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct zip;

namespace xl::detail {

class DeflatedPart {
public:
    static constexpr size_t PieceSize = size_t(1) << 20;
    // Level 1: the sheet's XML compresses nearly as well as at higher levels, at a fraction of the time.
    static constexpr int Level = 1;

    DeflatedPart();
    ~DeflatedPart();
    DeflatedPart(const DeflatedPart&) = delete;
    DeflatedPart& operator=(const DeflatedPart&) = delete;

    // Room for n more bytes; Used says where the writing ended.
    char* Room(size_t n) {
        if (size_ + n > capacity_) Grow(size_ + n);
        return data_.get() + size_;
    }
    void Used(const char* end) {
        size_ = size_t(end - data_.get());
        if (size_ >= PieceSize) Submit(false);
    }
    void Append(const char* s, size_t n) {
        char* o = Room(n);
        std::memcpy(o, s, n);
        Used(o + n);
    }
    void Append(const char* s) { Append(s, std::strlen(s)); }
    void Append(char c) { Append(&c, 1); }

    // Compresses the rest and waits for the threads; a failure of the compression (memory) is thrown.
    void Close();
    // After Close: adds the part to the archive, already compressed, to be copied when the archive is
    // closed. False with the archive's error set when libzip refuses it.
    bool AddTo(zip* archive, const char* name);

private:
    struct Piece {
        std::unique_ptr<char[]> text;
        size_t size = 0;
        bool last = false;
        std::string deflated;
        unsigned long crc = 0;
    };
    class Source;

    void Grow(size_t need);
    void Submit(bool last);
    void Work();
    void Stop();

    std::unique_ptr<char[]> data_;
    size_t size_ = 0, capacity_ = 0;

    std::mutex mutex_;
    std::condition_variable work_, done_;
    std::deque<Piece> pieces_; // in order; a thread takes the first not yet taken
    size_t taken_ = 0;         // pieces_ [0, taken_) were given to a thread
    size_t finished_ = 0;      // pieces compressed
    bool stop_ = false;
    std::exception_ptr failure_;
    std::vector<std::thread> threads_;
    std::unique_ptr<Source> source_;
};

} // namespace xl::detail
