/*
 * Compresses interleaved stereo samples to an Ogg Vorbis file in one call. Samples go to the
 * encoder in blocks, finished blocks become packets, packets are gathered into pages, and pages
 * are written to disk. The three header packets must come before any audio, and a zero-length
 * write after the last samples tells the encoder to finish. Write failures are remembered and
 * reported once everything is released.
 */
#include "tools/datagen/OggEncoder.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>

namespace datagen {

bool EncodeOggVorbis(const std::vector<float>& stereo, int rate, float quality, uint32_t serial,
                     const std::string& path, std::string& error) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 2, rate, quality) != 0) {
        vorbis_info_clear(&vi);
        std::fclose(file);
        error = "the Vorbis encoder refused its settings";
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "tarvoxen datagen");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, static_cast<int>(serial));
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    // The headers enter the stream in this fixed order, and the flush below closes their last page
    // so that audio starts on a fresh one.
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    bool ok = true;
    ogg_page page;
    auto writePage = [&] {
        // Once a write fails, ok stays false and later writes are skipped, while encoding runs on
        // to the shared cleanup.
        ok = ok && std::fwrite(page.header, 1, page.header_len, file) == static_cast<size_t>(page.header_len);
        ok = ok && std::fwrite(page.body, 1, page.body_len, file) == static_cast<size_t>(page.body_len);
    };
    while (ogg_stream_flush(&os, &page)) writePage();

    const long frames = static_cast<long>(stereo.size() / 2);
    constexpr long kBlock = 4096;
    bool eos = false;
    for (long done = 0; !eos;) {
        // With 10000 frames the passes take 4096, 4096 and 1808, then n is 0 and the stream is
        // ended; empty input ends on the first pass.
        const long n = std::min(kBlock, frames - done);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (long i = 0; i < n; ++i) {
                buffer[0][i] = stereo[(done + i) * 2];
                buffer[1][i] = stereo[(done + i) * 2 + 1];
            }
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            done += n;
        } else {
            vorbis_analysis_wrote(&vd, 0);  // end of stream
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page)) {
                    writePage();
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
        // Reached with the end already signalled, when no end page came out above; eos is then set
        // regardless, so the loop cannot spin.
        if (n <= 0 && !eos) {
            // Flush whatever the encoder still holds.
            while (ogg_stream_flush(&os, &page)) {
                writePage();
                if (ogg_page_eos(&page)) eos = true;
            }
            eos = true;
        }
    }
    // The block goes before the encoder state, and that before the info it was set up from.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    // fclose stands first so that the file is closed even after a failed write, and because
    // buffered data may only fail here.
    ok = std::fclose(file) == 0 && ok;
    if (!ok) error = "cannot write " + path;
    return ok;
}

}  // namespace datagen
