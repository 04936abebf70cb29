/*
 * Encodes 16-bit samples as an Ogg Vorbis file with libvorbis, and can first rewrite the encoder's
 * setup header so that one codebook of the first residue cannot be used. Write opens the file,
 * Start emits the three header packets, Feed converts and passes chunks of frames, and Finish ends
 * the stream; every page OggEncoder produces goes straight to the FILE. For damage,
 * ReadSetupLayout walks the setup packet with HeaderBits, records the bit offsets of each codebook
 * and the first residue's books, and Damage splices a new packet bit by bit through HeaderOutput.
 * Only the setup packet is altered; the audio is encoded as usual.
 */
#include "formats/OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>

namespace dvfmt {

namespace {

// Frames handed to the encoder per Feed call: 2500 frames go in as 1024, 1024 and 452.
constexpr uint32_t kChunkFrames = 1024;

// The bits of a Vorbis header packet, least significant bit of each byte first.
class HeaderBits {
public:
    // Keeps a reference to the packet, which must outlive the reader. The position counts bits, 8
    // per byte, so 56 starts right after a seven-byte prefix.
    explicit HeaderBits(const std::vector<uint8_t>& bytes, size_t position) : m_bytes(bytes), m_position(position) {}

    // Past the end reads zeros and leaves Ok false.
    uint32_t Read(uint32_t count)
    {
        // Bit i of the result is the i-th bit read, so reading the bits 1, 0, 1 gives 5. The
        // position advances even past the end, which is how Ok later reports an overrun.
        uint32_t value = 0;
        for (uint32_t i = 0; i < count; ++i, ++m_position) {
            if (m_position / 8 < m_bytes.size())
                value |= uint32_t((m_bytes[m_position / 8] >> (m_position % 8)) & 1) << i;
        }
        return value;
    }
    // A skip never touches the bytes, so one beyond the end is only noticed through Ok.
    void Skip(uint64_t count) { m_position += count; }
    size_t Position() const { return m_position; }
    bool Ok() const { return m_position <= m_bytes.size() * 8; }

private:
    const std::vector<uint8_t>& m_bytes;
    size_t m_position;
};

// Bits written least significant first, as a header packet holds them.
class HeaderOutput {
public:
    // A fresh zero byte is opened whenever the bit count reaches a byte boundary, so the last byte
    // is padded with zero bits above those written.
    void Put(uint32_t value, uint32_t count)
    {
        for (uint32_t i = 0; i < count; ++i, ++m_bits) {
            if (m_bits % 8 == 0)
                m_bytes.push_back(0);
            m_bytes.back() = static_cast<uint8_t>(m_bytes.back() | ((value >> i) & 1) << (m_bits % 8));
        }
    }
    // Copies the bit range [begin, end) one bit at a time, so neither end need lie on a byte
    // boundary and the copy lands at whatever bit the output has reached.
    void Copy(const std::vector<uint8_t>& from, size_t begin, size_t end)
    {
        HeaderBits bits(from, begin);
        for (size_t at = begin; at < end; ++at)
            Put(bits.Read(1), 1);
    }
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
    size_t m_bits = 0;
};

// Bit offsets of one codebook's fields in the setup header.
struct CodebookLayout {
    size_t dimensionsAt;  // 16 bits
    size_t lengthsAt;     // the code lengths, after the ordered and sparse flags
    size_t lookupAt;      // 4 bits: the lookup type
    size_t valuesAt;      // the lookup table's values, after its header
    size_t end;
    uint32_t entries;
    bool ordered;
    bool sparse;
    uint32_t lookupType;
};

// The codebooks of a setup header and the books its first residue uses.
struct SetupLayout {
    std::vector<CodebookLayout> books;
    uint32_t firstResidueClassBook = 0;
    uint32_t firstResidueStageBook = 0;
};

// Bits needed to write v: 0 for 0, 3 for 5, 8 for 255.
uint32_t BitWidth(uint32_t v)
{
    uint32_t width = 0;
    for (; v != 0; v >>= 1)
        ++width;
    return width;
}

// The greatest r with r to the power dimensions at most entries.
uint64_t LookupValues(uint32_t entries, uint32_t dimensions)
{
    // Without this the search would never end: with no factors, power stays 1 and never exceeds
    // entries.
    if (dimensions == 0)
        return 0;
    uint64_t r = 0;
    // Tries r + 1 each round and stops multiplying once the product passes entries, so it stays
    // small. For 100 entries in 2 dimensions, 11 squared is 121, so the answer is 10.
    for (;;) {
        uint64_t power = 1;
        for (uint32_t i = 0; i < dimensions && power <= entries; ++i)
            power *= r + 1;
        if (power > entries)
            return r;
        ++r;
    }
}

// Reads one codebook from the current bit and records the offsets of its fields, leaving bits at
// its end. It returns false on a wrong sync pattern, an overrun, or a lookup type above 2.
bool ReadCodebook(HeaderBits& bits, CodebookLayout& book)
{
    // Each codebook begins with a fixed 24-bit sync pattern; any other value means the packet is
    // not laid out as expected.
    if (bits.Read(24) != 0x564342)
        return false;
    book.dimensionsAt = bits.Position();
    const uint32_t dimensions = bits.Read(16);
    book.entries = bits.Read(24);
    book.ordered = bits.Read(1) != 0;
    // Only unordered books carry the sparse flag, so it is read only for them.
    book.sparse = !book.ordered && bits.Read(1) != 0;
    book.lengthsAt = bits.Position();
    if (book.ordered) {
        // Ordered lengths are a 5-bit starting length, then counts of entries per length, each
        // count as wide as the entries still left need. The Ok test stops the loop once the reads
        // run off the packet, where zero counts would never advance entry.
        bits.Read(5);
        for (uint32_t entry = 0; entry < book.entries && bits.Ok();)
            entry += bits.Read(BitWidth(book.entries - entry));
    } else {
        // Unordered lengths take 5 bits each; in a sparse book, each sits behind a set presence
        // bit.
        for (uint32_t entry = 0; entry < book.entries && bits.Ok(); ++entry) {
            if (!book.sparse || bits.Read(1) != 0)
                bits.Read(5);
        }
    }
    book.lookupAt = bits.Position();
    book.lookupType = bits.Read(4);
    if (book.lookupType == 1 || book.lookupType == 2) {
        // Types 1 and 2 carry a 32-bit minimum and a 32-bit delta, then the value width less one
        // and a sequence flag, before the values.
        bits.Skip(64);
        const uint32_t valueBits = bits.Read(4) + 1;
        bits.Skip(1);
        book.valuesAt = bits.Position();
        // Type 1 stores LookupValues(entries, dimensions) values, 10 for 100 entries in 2
        // dimensions. Type 2 stores entries times dimensions values, which is 200 there.
        const uint64_t values =
            book.lookupType == 1 ? LookupValues(book.entries, dimensions) : uint64_t(book.entries) * dimensions;
        bits.Skip(values * valueBits);
    } else {
        book.valuesAt = bits.Position();
    }
    book.end = bits.Position();
    return bits.Ok() && book.lookupType <= 2;
}

// Floor type 1, the only one the encoder writes.
bool SkipFloor(HeaderBits& bits)
{
    // Passes over one floor without recording it; a floor of any type but 1 makes the layout
    // unreadable here.
    if (bits.Read(16) != 1)
        return false;
    // Each partition names a class, and there is one class more than the highest one named:
    // partitions of classes 0, 2, 2 mean three classes are described next.
    std::vector<uint32_t> partitionClasses(bits.Read(5));
    uint32_t classes = 0;
    for (uint32_t& c : partitionClasses) {
        c = bits.Read(4);
        classes = std::max(classes, c + 1);
    }
    std::vector<uint32_t> dimensions(classes);
    for (uint32_t& d : dimensions) {
        d = bits.Read(3) + 1;
        const uint32_t subclasses = bits.Read(2);
        // A class with subclasses names a master book, then 2 to the power subclasses books of 8
        // bits each: 1 book for none, 8 books for three.
        if (subclasses != 0)
            bits.Read(8);
        bits.Skip(8u << subclasses);
    }
    // The multiplier comes first, then the width of each X value. Every partition lists as many X
    // values as its class has dimensions.
    bits.Read(2);
    const uint32_t rangeBits = bits.Read(4);
    for (const uint32_t c : partitionClasses)
        bits.Skip(uint64_t(dimensions[c]) * rangeBits);
    return bits.Ok();
}

// Walks the setup packet as far as the first residue's first stage book and fills layout. It
// returns false whenever the packet strays from the expected structure or a read would pass its
// end.
bool ReadSetupLayout(const std::vector<uint8_t>& packet, SetupLayout& layout)
{
    static const uint8_t kSetupMagic[7] = {5, 'v', 'o', 'r', 'b', 'i', 's'};
    // A setup packet starts with its type byte 5 and the codec name; the bit reading starts right
    // after those seven bytes.
    if (packet.size() < sizeof(kSetupMagic) || !std::equal(kSetupMagic, kSetupMagic + 7, packet.begin()))
        return false;
    HeaderBits bits(packet, 8 * sizeof(kSetupMagic));
    // The codebook count is stored less one, as are the counts read below.
    layout.books.resize(bits.Read(8) + 1);
    for (CodebookLayout& book : layout.books) {
        if (!ReadCodebook(bits, book))
            return false;
    }
    bits.Skip(16 * uint64_t(bits.Read(6) + 1));  // time-domain transforms, all 0
    const uint32_t floors = bits.Read(6) + 1;
    for (uint32_t i = 0; i < floors; ++i) {
        if (!SkipFloor(bits))
            return false;
    }

    // Only the first residue is read, so its count is passed over and nothing after its books is
    // examined.
    bits.Read(6);   // residue count
    bits.Read(16);  // residue type
    bits.Skip(72);  // begin, end, partition size
    // Each classification has a cascade of 3 low bits, then 5 high bits only behind a set flag:
    // low 5 with the flag set and high 1 gives 13.
    std::vector<uint32_t> cascades(bits.Read(6) + 1);
    layout.firstResidueClassBook = bits.Read(8);
    for (uint32_t& cascade : cascades) {
        const uint32_t low = bits.Read(3);
        cascade = (bits.Read(1) != 0 ? bits.Read(5) << 3 : 0) | low;
    }
    // Stage book numbers follow the cascades, one for each set bit in order. The first one read
    // therefore belongs to the first classification with any bit set; if none has a bit set, there
    // is no stage book.
    const auto used = std::find_if(cascades.begin(), cascades.end(), [](uint32_t c) { return c != 0; });
    if (used == cascades.end())
        return false;
    layout.firstResidueStageBook = bits.Read(8);
    return bits.Ok() && layout.firstResidueClassBook < layout.books.size() &&
           layout.firstResidueStageBook < layout.books.size();
}

// Rewrites the setup packet in place for the chosen damage. It returns false, leaving the packet
// as it was, when the layout cannot be read or the chosen book does not suit the damage.
bool Damage(std::vector<uint8_t>& packet, OggDamage damage)
{
    SetupLayout layout;
    if (!ReadSetupLayout(packet, layout))
        return false;

    if (damage == OggDamage::kResidueClassBookCannotBeBuilt) {
        // Every code 1 bit long: more than two codes cannot be told apart. The lengths keep their width.
        const CodebookLayout& book = layout.books[layout.firstResidueClassBook];
        // Ordered books store run counts rather than one length per entry, so they are not
        // rewritten. Fewer than three entries would still form a complete code of 1-bit lengths.
        if (book.ordered || book.entries < 3)
            return false;
        HeaderBits bits(packet, book.lengthsAt);
        HeaderOutput output;
        // Everything before the lengths is copied unchanged, and each length is replaced by one of
        // the same width, so the packet keeps its size and every later offset.
        output.Copy(packet, 0, book.lengthsAt);
        for (uint32_t entry = 0; entry < book.entries; ++entry) {
            // Sparse presence bits are kept, so only entries that had a code get the 1-bit length.
            if (book.sparse) {
                const uint32_t used = bits.Read(1);
                output.Put(used, 1);
                if (used == 0)
                    continue;
            }
            bits.Read(5);
            output.Put(0, 5);  // stored as length - 1
        }
        output.Copy(packet, bits.Position(), packet.size() * 8);
        packet = output.Bytes();
        return true;
    }

    // Dimension 0 gives a lookup table of no values; type 2 says so plainly (type 1 leaves its
    // size to a search that dimension 0 never ends).
    const CodebookLayout& book = layout.books[layout.firstResidueStageBook];
    // A book without a lookup has no minimum, delta or width fields to keep, so type 2 cannot be
    // written over it.
    if (book.lookupType == 0)
        return false;
    HeaderOutput output;
    // The new packet holds the bits up to the dimensions, 16 zero bits, the book's header up to
    // the lookup type, type 2, the lookup header, then everything after the old values. Dropping
    // the values shortens the packet and shifts every later field, which the bit-level copy
    // absorbs.
    output.Copy(packet, 0, book.dimensionsAt);
    output.Put(0, 16);
    output.Copy(packet, book.dimensionsAt + 16, book.lookupAt);
    output.Put(2, 4);
    output.Copy(packet, book.lookupAt + 4, book.valuesAt);
    output.Copy(packet, book.end, packet.size() * 8);
    packet = output.Bytes();
    return true;
}

// The encoder's state for one file, released whatever way the writing ends.
class OggEncoder {
public:
    explicit OggEncoder(FILE* file) : m_file(file)
    {
        vorbis_info_init(&m_info);
        vorbis_comment_init(&m_comment);
    }

    // Stream, block and analysis state exist only once Start got past vorbis_encode_init_vbr, so
    // they are cleared only then; info and comment are initialised in the constructor.
    ~OggEncoder()
    {
        if (m_started) {
            ogg_stream_clear(&m_stream);
            vorbis_block_clear(&m_block);
            vorbis_dsp_clear(&m_dsp);
        }
        vorbis_comment_clear(&m_comment);
        vorbis_info_clear(&m_info);
    }

    bool Start(uint32_t channels, uint32_t sampleRate, float quality, const OggDamage* damage)
    {
        // A layout the encoder refuses returns before the other state is set up, leaving m_started
        // false.
        if (vorbis_encode_init_vbr(&m_info, static_cast<long>(channels), static_cast<long>(sampleRate), quality) != 0)
            return false;
        vorbis_analysis_init(&m_dsp, &m_info);
        vorbis_block_init(&m_dsp, &m_block);
        ogg_stream_init(&m_stream, 0x5eed);
        m_started = true;

        ogg_packet header, comments, codebooks;
        vorbis_analysis_headerout(&m_dsp, &m_comment, &header, &comments, &codebooks);
        // The setup packet is copied so that Damage can rewrite it. The packet is then pointed at
        // the vector's bytes, which stay alive until the packets go into the stream below.
        std::vector<uint8_t> setup(codebooks.packet, codebooks.packet + codebooks.bytes);
        if (damage != nullptr) {
            if (!Damage(setup, *damage))
                return false;
            codebooks.packet = setup.data();
            codebooks.bytes = static_cast<long>(setup.size());
        }
        ogg_stream_packetin(&m_stream, &header);
        ogg_stream_packetin(&m_stream, &comments);
        ogg_stream_packetin(&m_stream, &codebooks);
        ogg_page page;
        // Flushing puts the three headers on pages of their own, ahead of any audio packet.
        while (ogg_stream_flush(&m_stream, &page) != 0)
            WritePage(page);
        return m_ok;
    }

    void Feed(const int16_t* samples, uint32_t frames, uint32_t channels)
    {
        // Deinterleaves into the encoder's per-channel float buffers, scaled by 1/32768: -32768
        // becomes -1.0 and 16384 becomes 0.5.
        float** buffer = vorbis_analysis_buffer(&m_dsp, static_cast<int>(frames));
        for (uint32_t i = 0; i < frames; ++i) {
            for (uint32_t c = 0; c < channels; ++c)
                buffer[c][i] = samples[i * channels + c] / 32768.0f;
        }
        vorbis_analysis_wrote(&m_dsp, static_cast<int>(frames));
        Drain();
    }

    bool Finish()
    {
        // A write of zero frames marks the end of the stream, so Drain gets the last blocks. The
        // flush then writes the final, partly filled page.
        vorbis_analysis_wrote(&m_dsp, 0);
        Drain();
        ogg_page page;
        while (ogg_stream_flush(&m_stream, &page) != 0)
            WritePage(page);
        return m_ok;
    }

private:
    void Drain()
    {
        ogg_packet packet;
        ogg_page page;
        // Takes every block the analysis has ready, encodes it, and writes each page that fills.
        // Partial pages wait for more packets or for a flush.
        while (vorbis_analysis_blockout(&m_dsp, &m_block) == 1) {
            vorbis_analysis(&m_block, nullptr);
            vorbis_bitrate_addblock(&m_block);
            while (vorbis_bitrate_flushpacket(&m_dsp, &packet) != 0) {
                ogg_stream_packetin(&m_stream, &packet);
                while (ogg_stream_pageout(&m_stream, &page) != 0)
                    WritePage(page);
            }
        }
    }

    void WritePage(const ogg_page& page)
    {
        const auto header = static_cast<size_t>(page.header_len);
        const auto body = static_cast<size_t>(page.body_len);
        // Once a write fails, m_ok stays false and the short-circuit skips writing later pages.
        m_ok = m_ok && std::fwrite(page.header, 1, header, m_file) == header &&
               std::fwrite(page.body, 1, body, m_file) == body;
    }

    FILE* m_file;
    vorbis_info m_info;
    vorbis_comment m_comment;
    vorbis_dsp_state m_dsp;
    vorbis_block m_block;
    ogg_stream_state m_stream;
    bool m_started = false;
    bool m_ok = true;
};

bool Write(const std::string& path, const std::vector<int16_t>& samples, uint32_t channels, uint32_t sampleRate,
           float quality, const OggDamage* damage)
{
    // Zero channels would divide by zero when the frames are counted below.
    if (channels == 0)
        return false;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    bool ok;
    {
        // The encoder lives in its own block, so its libvorbis state is released before the file
        // is closed.
        OggEncoder encoder(file);
        ok = encoder.Start(channels, sampleRate, quality, damage);
        // A trailing partial frame, with fewer samples than channels, is dropped.
        const uint32_t frames = static_cast<uint32_t>(samples.size() / channels);
        for (uint32_t done = 0; ok && done < frames; done += kChunkFrames) {
            const uint32_t count = frames - done < kChunkFrames ? frames - done : kChunkFrames;
            encoder.Feed(&samples[static_cast<size_t>(done) * channels], count, channels);
        }
        // Finish runs only if the headers were written.
        ok = ok && encoder.Finish();
    }
    // fclose flushes buffered bytes and can fail, so its result counts too.
    return std::fclose(file) == 0 && ok;
}

}  // namespace

bool WriteOgg(const std::string& path, const std::vector<int16_t>& samples, uint32_t channels,
              uint32_t sampleRate, float quality)
{
    return Write(path, samples, channels, sampleRate, quality, nullptr);
}

bool WriteDamagedOgg(const std::string& path, const std::vector<int16_t>& samples, uint32_t channels,
                     uint32_t sampleRate, OggDamage damage)
{
    // A damaged file is encoded at the same quality as WriteOgg's default.
    return Write(path, samples, channels, sampleRate, 0.6f, &damage);
}

}  // namespace dvfmt
