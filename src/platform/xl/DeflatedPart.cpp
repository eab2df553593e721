/*
 * Compresses a part in pieces on worker threads. Submit moves each full buffer into a deque of
 * pieces. Threads, started with the first full piece, compress the pieces in order, each thread
 * with its own Deflater. The deque, taken_, finished_, stop_ and failure_ are shared under mutex_:
 * work_ wakes the workers and done_ wakes the writer. Close submits the rest, waits for every
 * piece, joins the threads and builds a Source that hands the compressed bytes to libzip, so Close
 * must come before AddTo.
 */
#include "platform/xl/DeflatedPart.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

#include <zip.h>
#include <zlib.h>

namespace xl::detail {

namespace {

class Deflater {
public:
    Deflater() {
        // Negative window bits select raw deflate, with no zlib header or trailer, so the pieces
        // can be joined in the form a ZIP entry stores.
        if (deflateInit2(&z_, DeflatedPart::Level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            throw std::bad_alloc();
    }
    ~Deflater() { deflateEnd(&z_); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    // A piece compressed on its own, and its CRC: raw deflate, ending with a sync flush (byte-aligned, not
    // final) so that the next piece's blocks follow it, or with the final block. It is compressed into
    // room kept from piece to piece and copied out at its size, so that each piece keeps only its bytes.
    std::string Compress(const char* text, size_t size, bool last, unsigned long& crc) {
        crc = crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(text), uInt(size));
        // The reset gives each piece an empty history, so pieces compressed on different threads
        // do not depend on one another.
        deflateReset(&z_);
        // The 16 spare bytes leave room for the sync flush's marker. The buffer only grows and is
        // kept for the next piece.
        room_.resize(std::max(room_.size(), size_t(deflateBound(&z_, uLong(size))) + 16));
        z_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text));
        z_.avail_in = uInt(size);
        size_t produced = 0;
        for (;;) {
            z_.next_out = reinterpret_cast<Bytef*>(room_.data() + produced);
            z_.avail_out = uInt(room_.size() - produced);
            const int rc = deflate(&z_, last ? Z_FINISH : Z_SYNC_FLUSH);
            produced = room_.size() - z_.avail_out;
            if (rc == Z_STREAM_ERROR) throw std::runtime_error("deflate");
            // When the room runs out before that point, it is doubled and deflate carries on after
            // what it has already produced.
            if (last ? rc == Z_STREAM_END : z_.avail_out > 0) break;
            room_.resize(room_.size() * 2);
        }
        return std::string(room_.data(), produced);
    }

private:
    z_stream z_{};
    std::string room_;
};

} // namespace

// The part for libzip: a source that says it is deflated already, with its CRC and both sizes, so that
// libzip copies it into the archive as it is.
class DeflatedPart::Source {
public:
    explicit Source(const std::deque<Piece>& pieces) : pieces_(pieces) {
        zip_error_init(&error_);
        crc_ = crc32(0, nullptr, 0);
        for (const Piece& p : pieces) {
            // crc32_combine needs each piece's uncompressed length to join the CRCs in order.
            crc_ = crc32_combine(crc_, p.crc, z_off_t(p.size));
            size_ += p.size;
            compressed_ += p.deflated.size();
        }
    }
    ~Source() { zip_error_fini(&error_); }

    static zip_int64_t Callback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
        return static_cast<Source*>(state)->Answer(data, length, command);
    }

private:
    zip_int64_t Answer(void* data, zip_uint64_t length, zip_source_cmd_t command) {
        switch (command) {
        case ZIP_SOURCE_OPEN:
            // An open starts again from the first piece, so libzip can read the data more than
            // once.
            piece_ = 0;
            offset_ = 0;
            return 0;
        case ZIP_SOURCE_READ: {
            zip_uint64_t n = 0;
            char* out = static_cast<char*>(data);
            // A read may span pieces, with offset_ as the place inside the current piece; once
            // every piece is copied, a read returns 0.
            while (n < length && piece_ < pieces_.size()) {
                const std::string& d = pieces_[piece_].deflated;
                const size_t k = std::min(size_t(length - n), d.size() - offset_);
                std::memcpy(out + n, d.data() + offset_, k);
                n += k;
                offset_ += k;
                if (offset_ == d.size()) {
                    ++piece_;
                    offset_ = 0;
                }
            }
            return zip_int64_t(n);
        }
        case ZIP_SOURCE_CLOSE:
        // The Source belongs to source_, so libzip's free has nothing to release.
        case ZIP_SOURCE_FREE:
            return 0;
        case ZIP_SOURCE_STAT: {
            zip_stat_t* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &error_);
            if (!st) return -1;
            zip_stat_init(st);
            st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC;
            st->size = size_;
            st->comp_size = compressed_;
            st->comp_method = ZIP_CM_DEFLATE;
            st->crc = zip_uint32_t(crc_);
            return sizeof(*st);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&error_, data, length);
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                                  ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            zip_error_set(&error_, ZIP_ER_OPNOTSUPP, 0);
            return -1;
        }
    }

    const std::deque<Piece>& pieces_;
    zip_error_t error_;
    unsigned long crc_ = 0;
    zip_uint64_t size_ = 0, compressed_ = 0;
    size_t piece_ = 0, offset_ = 0;
};

DeflatedPart::DeflatedPart() {
    // One and a half pieces of room, so a buffer that passes PieceSize is usually submitted before
    // Grow has to copy it.
    Grow(PieceSize + PieceSize / 2);
}

DeflatedPart::~DeflatedPart() {
    // Joins the workers even when Close was never reached, as after an exception.
    Stop();
}

void DeflatedPart::Grow(size_t need) {
    const size_t capacity = std::max(need, PieceSize + PieceSize / 2);
    std::unique_ptr<char[]> data(new char[capacity]);
    if (size_) std::memcpy(data.get(), data_.get(), size_);
    data_ = std::move(data);
    capacity_ = capacity;
}

void DeflatedPart::Submit(bool last) {
    Piece p;
    p.text = std::move(data_);
    p.size = size_;
    p.last = last;
    size_ = capacity_ = 0;
    if (!last) Grow(0);
    if (threads_.empty()) {
        if (last) { // the whole part fitted one piece: no thread for it
            p.deflated = Deflater().Compress(p.text.get(), p.size, true, p.crc);
            p.text.reset();
            pieces_.push_back(std::move(p));
            taken_ = finished_ = 1;
            return;
        }
        const unsigned cores = std::thread::hardware_concurrency();
        // One core is left to the writer, with at most three threads: eight cores give 3, two give
        // 1, and an unknown count (0) gives 1.
        const unsigned n = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 3u);
        for (unsigned i = 0; i < n; ++i)
            threads_.emplace_back([this] { Work(); });
    }
    std::unique_lock<std::mutex> lock(mutex_);
    // The writer waits while as many pieces wait untaken as there are threads, so with three
    // threads at most three buffers sit uncompressed.
    done_.wait(lock, [&] { return pieces_.size() - taken_ < threads_.size() || failure_; });
    if (failure_) std::rethrow_exception(failure_);
    pieces_.push_back(std::move(p));
    work_.notify_one();
}

void DeflatedPart::Work() {
    std::unique_ptr<Deflater> deflater;
    for (;;) {
        std::unique_lock<std::mutex> lock(mutex_);
        work_.wait(lock, [&] { return stop_ || taken_ < pieces_.size(); });
        if (stop_) return;
        // A reference stays valid while the writer pushes onto the deque, so the piece is
        // compressed outside the lock.
        Piece& p = pieces_[taken_++];
        lock.unlock();
        try {
            if (!deflater) deflater = std::make_unique<Deflater>();
            p.deflated = deflater->Compress(p.text.get(), p.size, p.last, p.crc);
            p.text.reset();
            lock.lock();
        } catch (...) {
            lock.lock();
            // Only the first failure is kept. finished_ still counts the piece, so Close's wait
            // ends.
            if (!failure_) failure_ = std::current_exception();
        }
        ++finished_;
        done_.notify_all();
    }
}

void DeflatedPart::Stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Workers leave at their next wait, even with pieces left; Close calls this only after
        // every piece has finished.
        stop_ = true;
    }
    work_.notify_all();
    for (std::thread& t : threads_)
        t.join();
    threads_.clear();
}

void DeflatedPart::Close() {
    Submit(true);
    {
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [&] { return finished_ == pieces_.size() || failure_; });
        if (failure_) std::rethrow_exception(failure_);
    }
    Stop();
    // Source refers to pieces_, so the part must outlive the archive's close.
    source_ = std::make_unique<Source>(pieces_);
}

bool DeflatedPart::AddTo(zip* archive, const char* name) {
    zip_source_t* src = zip_source_function(archive, &Source::Callback, source_.get());
    if (!src) return false;
    // On success the archive owns src and reads it when the archive is closed; otherwise it is
    // freed here.
    if (zip_file_add(archive, name, src, ZIP_FL_ENC_UTF_8) < 0) {
        zip_source_free(src);
        return false;
    }
    return true;
}

} // namespace xl::detail
