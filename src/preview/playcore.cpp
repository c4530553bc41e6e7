// The player's opening, read thread, pausing, seeking and closing.

#include "preview/playstate.h"

#include "preview/playinit.h"

#include <cmath>
#include <cstdio>
#include <cstring>

extern "C" {
#include <libavutil/avstring.h>
#include <libavutil/time.h>
}

namespace {
namespace playcore {

// Program name used only in the help hint that is logged when no input file was given.
const char kProgramName[] = "Tavrosi";

// What the host leaves before play_open; the opened state takes them over.
struct StagedCallbacks {
    // Each slot pairs a function with the opaque pointer handed back to it; a slot with no fn
    // means the host registered nothing, and the read, info and stop slots are checked for fn
    // before use.
    PlayCallback<PlayDrawCallback> draw;
    PlayCallback<PlayReadCallback> read;
    PlayCallback<PlayProgressCallback> prog;
    PlayCallback<PlayStopCallback> stop;
    PlayCallback<PlayRefreshCallback> refresh;
    PlayCallback<PlayAllocCallback> alloc;
    PlayCallback<PlayInfoCallback> info;
};

// The play_set_*_cb functions write here and play_open copies the contents and resets them, so
// each set of staged callbacks reaches exactly one opening.
StagedCallbacks g_staged;
// Last volume given to play_set_volume, kept even when no state is open; it starts at the SDL
// maximum and play_set_volume clips it to 0..SDL_MIX_MAXVOLUME.
std::atomic<int> g_audioVolume{SDL_MIX_MAXVOLUME};

// FFmpeg's interrupt callback for this input: a nonzero return makes blocking FFmpeg calls give
// up, so setting abort_request also breaks out of opening, probing and reading.
int decodeInterrupt(void *ctx)
{
    return static_cast<VideoState *>(ctx)->abort_request;
}

// The host's read callback behind FFmpeg's I/O. FFmpeg's reads expect data
// or the end, so "none yet" (0) is asked again after a short pause until
// bytes come, the host reports the end (negative) or the player closes.
int readInput(void *opaque, uint8_t *buf, int size)
{
    auto *is = static_cast<VideoState *>(opaque);
    for (;;) {
        if (is->abort_request)
            return AVERROR_EOF;
        // The host returns the bytes it copied (at most size), 0 for none yet, or a negative value
        // for the end; both the end and closing become AVERROR_EOF.
        const int n = is->read_cb.fn(is->read_cb.opaque, buf, size);
        if (n < 0)
            return AVERROR_EOF;
        if (n > 0)
            return n;
        // abort_request is checked before every call, so a close is noticed within about one 5 ms
        // pause plus one host call.
        SDL_Delay(5);
    }
}

// True for the RTP, RTSP and SDP demuxers, or for an rtp: or udp: name read through an AVIO
// context; probeStreams stores the result, and openStreams uses it to turn on unlimited buffering
// when none was chosen.
bool isRealtime(const AVFormatContext *s, const char *filename)
{
    if (!std::strcmp(s->iformat->name, "rtp") || !std::strcmp(s->iformat->name, "rtsp")
        || !std::strcmp(s->iformat->name, "sdp"))
        return true;
    return s->pb && (!std::strncmp(filename, "rtp:", 4) || !std::strncmp(filename, "udp:", 4));
}

// A stream counts as full when it is not open (id < 0), its queue is aborting, it is only an
// attached picture, or its queue holds more than kPlayMinFrames packets.
bool streamHasEnoughPackets(const AVStream *st, int streamId, const PlayPacketQueue *queue)
{
    return streamId < 0 || queue->abort_request
           || (st->disposition & AV_DISPOSITION_ATTACHED_PIC) || queue->nb_packets > kPlayMinFrames;
}

// Sleeps up to ms or until continue_read_thread is signalled; play_stream_seek and play_close
// signal it, so a seek or close does not wait out the timeout.
void waitContinueRead(VideoState *is, SDL_mutex *waitMutex, int ms)
{
    SDL_LockMutex(waitMutex);
    SDL_CondWaitTimeout(is->continue_read_thread, waitMutex, Uint32(ms));
    SDL_UnlockMutex(waitMutex);
}

// Drops the queued packets of an open stream and queues a flush marker after them; a stream that
// is not open (index < 0) is left alone.
void putFlushAfterSeek(PlayPacketQueue *q, int streamIndex)
{
    if (streamIndex < 0)
        return;
    play_packet_queue_flush(q);
    play_packet_queue_put_flush(q);
}

// Opens the input (through the host's reads or by name). 0, or the exit
// point number after the error line.
int openInput(VideoState *is, AVFormatContext **icp)
{
    AVFormatContext *ic = avformat_alloc_context();
    if (!ic) {
        av_log(nullptr, AV_LOG_FATAL, "Could not allocate context.\n");
        return 1;
    }
    // Installed before opening, so a close during a slow open or probe aborts it.
    ic->interrupt_callback.callback = decodeInterrupt;
    ic->interrupt_callback.opaque = is;

    // The state's own option dictionary; avformat_open_input removes the options it uses, which
    // the leftover check below relies on.
    AVDictionary **formatOpts = &is->ctx.format_opts;
    bool scanAllPmtsSet = false;
    // scan_all_pmts is added only when the user did not set it, and is removed again after opening
    // so the leftover check does not report it as unknown.
    if (!av_dict_get(*formatOpts, "scan_all_pmts", nullptr, AV_DICT_MATCH_CASE)) {
        av_dict_set(formatOpts, "scan_all_pmts", "1", AV_DICT_DONT_OVERWRITE);
        scanAllPmtsSet = true;
    }

    int err = 0;
    // With a host read callback, the input is read through a custom AVIO context, probed from its
    // first bytes and opened with an empty name; otherwise FFmpeg opens is->filename itself.
    if (is->read_cb.fn) {
        // The buffer is allocated at most once per state and handed to the AVIO context, which is
        // why readThread frees it through the context.
        if (!is->io_buffer)
            is->io_buffer = static_cast<uint8_t *>(av_malloc(kPlayIoBufferSize));
        if (is->io_buffer)
            is->avio_ctx = avio_alloc_context(is->io_buffer, kPlayIoBufferSize, 0, is, readInput,
                                              nullptr, nullptr);
        if (!is->avio_ctx) {
            std::fprintf(stderr, "avio_alloc_context!\n");
            avformat_free_context(ic);
            return 2;
        }
        const AVInputFormat *probed = nullptr;
        // Probing reads through readInput, so it waits on the host until enough bytes come or the
        // host ends; a failed probe or no format found gives 3.
        if (av_probe_input_buffer(is->avio_ctx, &probed, "", nullptr, 0, 0) < 0 || !probed) {
            std::fprintf(stderr, "probe failed!\n");
            avformat_free_context(ic);
            return 3;
        }
        std::printf("probe success!\n");
        std::printf("format: %s[%s]\n", probed->name, probed->long_name);
        std::fflush(stdout);
        is->iformat = probed;
        ic->pb = is->avio_ctx;
        // The probed format is passed in, so avformat_open_input does not probe again.
        err = avformat_open_input(&ic, "", is->iformat, formatOpts);
    } else {
        err = avformat_open_input(&ic, is->filename, is->iformat, formatOpts);
    }
    if (err < 0) {
        av_log(nullptr, AV_LOG_ERROR, "%s: %s\n", is->filename, play_error_text(err).c_str());
        return 4;
    }
    if (scanAllPmtsSet)
        av_dict_set(formatOpts, "scan_all_pmts", nullptr, AV_DICT_MATCH_CASE);
    // Any entry still in the dictionary was not used by the demuxer: the first one is logged as
    // unknown and the open fails with 5.
    if (const AVDictionaryEntry *t = av_dict_get(*formatOpts, "", nullptr, AV_DICT_IGNORE_SUFFIX)) {
        av_log(nullptr, AV_LOG_ERROR, "Option %s not found.\n", t->key);
        avformat_close_input(&ic);
        return 5;
    }
    *icp = ic;
    return 0;
}

// Finds the stream information, reports the first stream's size and takes
// the input's properties. 0, or the exit point number.
int probeStreams(VideoState *is, AVFormatContext *ic)
{
    // genpts makes the demuxer generate missing presentation timestamps.
    if (is->opts.genpts)
        ic->flags |= AVFMT_FLAG_GENPTS;
    av_format_inject_global_side_data(ic);

    AVDictionary **opts = nullptr;
    // Stream count taken before avformat_find_stream_info, which can add streams; the loop frees
    // only the option entries for the streams present before the call.
    const unsigned origStreams = ic->nb_streams;
    if (play_find_stream_info_opts(ic, is->ctx.codec_opts, &opts) < 0)
        return 6;
    const int err = avformat_find_stream_info(ic, opts);
    for (unsigned i = 0; i < origStreams; ++i)
        av_dict_free(&opts[i]);
    av_freep(&opts);
    if (err < 0) {
        av_log(nullptr, AV_LOG_WARNING, "%s: could not find codec parameters\n", is->filename);
        return 7;
    }

    // Only stream 0 is reported, and only when it is video: an input whose first stream is audio
    // sends no info callback even if it has video.
    if (is->info_cb.fn && ic->nb_streams > 0
        && ic->streams[0]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
        PlayInfo info;
        info.index = 0;
        info.width = ic->streams[0]->codecpar->width;
        info.height = ic->streams[0]->codecpar->height;
        is->info_cb.fn(is->info_cb.opaque, &info);
    }

    // Clears an end flag left behind by probing, so the read loop does not start out believing the
    // input ended.
    if (ic->pb)
        ic->pb->eof_reached = 0;
    // A negative seek_by_bytes means automatic: byte seeking is chosen for formats whose
    // timestamps may jump, except ogg.
    if (is->opts.seek_by_bytes < 0)
        is->opts.seek_by_bytes = (ic->iformat->flags & AVFMT_TS_DISCONT)
                                 && std::strcmp("ogg", ic->iformat->name);
    // Longest frame duration kept in the state: 10 s when the format's timestamps may jump, 3600 s
    // otherwise.
    is->max_frame_duration = (ic->iformat->flags & AVFMT_TS_DISCONT) ? 10.0 : 3600.0;

    // With no title given, the title becomes the input's title tag followed by " - " and the input
    // name, when such a tag exists.
    if (is->opts.window_title.empty()) {
        if (const AVDictionaryEntry *t = av_dict_get(ic->metadata, "title", nullptr, 0)) {
            char *title = av_asprintf("%s - %s", t->value, is->opts.input_filename.c_str());
            if (title)
                is->opts.window_title = title;
            av_free(title);
        }
    }

    // The start_time option is relative to the input's own start: option 5000000 with an input
    // starting at 1400000 seeks to 6400000 microseconds. A failed seek only logs a warning and
    // opening continues.
    if (is->opts.start_time != AV_NOPTS_VALUE) {
        int64_t timestamp = is->opts.start_time;
        if (ic->start_time != AV_NOPTS_VALUE)
            timestamp += ic->start_time;
        if (avformat_seek_file(ic, -1, INT64_MIN, timestamp, INT64_MAX, 0) < 0)
            av_log(nullptr, AV_LOG_WARNING, "%s: could not seek to position %0.3f\n", is->filename,
                   double(timestamp) / AV_TIME_BASE);
    }
    is->realtime = isRealtime(ic, is->opts.input_filename.c_str());
    return 0;
}

// Chooses and opens the streams and starts the refresh thread. 0, or the
// exit point number.
int openStreams(VideoState *is, AVFormatContext *ic)
{
    // Every stream starts discarded, so a stream that is never opened costs no demuxing.
    for (unsigned i = 0; i < ic->nb_streams; ++i)
        ic->streams[i]->discard = AVDISCARD_ALL;

    // -1 marks no stream; av_find_best_stream returns a negative error when nothing fits, which
    // the >= 0 tests below also treat as no stream.
    int stIndex[AVMEDIA_TYPE_NB];
    std::fill(std::begin(stIndex), std::end(stIndex), -1);
    const PlayOptions &o = is->opts;
    if (!o.video_disable)
        stIndex[AVMEDIA_TYPE_VIDEO] = av_find_best_stream(ic, AVMEDIA_TYPE_VIDEO,
                                                          o.wanted_stream_video, -1, nullptr, 0);
    if (!o.audio_disable)
        stIndex[AVMEDIA_TYPE_AUDIO] = av_find_best_stream(ic, AVMEDIA_TYPE_AUDIO,
                                                          o.wanted_stream_audio,
                                                          stIndex[AVMEDIA_TYPE_VIDEO], nullptr, 0);
    // Subtitles are only looked for when video is on, and are picked relative to the audio stream,
    // or to the video stream if there is no audio.
    if (!o.video_disable && !o.subtitle_disable)
        stIndex[AVMEDIA_TYPE_SUBTITLE] = av_find_best_stream(
            ic, AVMEDIA_TYPE_SUBTITLE, o.wanted_stream_subtitle,
            stIndex[AVMEDIA_TYPE_AUDIO] >= 0 ? stIndex[AVMEDIA_TYPE_AUDIO] : stIndex[AVMEDIA_TYPE_VIDEO],
            nullptr, 0);
    if (o.show_status)
        av_dump_format(ic, 0, is->filename, 0);

    is->show_mode = o.show_mode;
    if (stIndex[AVMEDIA_TYPE_VIDEO] >= 0) {
        AVStream *st = ic->streams[stIndex[AVMEDIA_TYPE_VIDEO]];
        av_guess_sample_aspect_ratio(ic, st, nullptr);
        // The stream's size becomes the default size only when both sides are known (positive).
        if (st->codecpar->width > 0 && st->codecpar->height > 0) {
            is->opts.default_width = st->codecpar->width;
            is->opts.default_height = st->codecpar->height;
        }
    }

    // Audio is opened before video and its result is ignored; only the video open decides the show
    // mode, which falls back to RDFT when no video stream opened.
    if (stIndex[AVMEDIA_TYPE_AUDIO] >= 0)
        play_stream_component_open(is, stIndex[AVMEDIA_TYPE_AUDIO]);
    int ret = -1;
    if (stIndex[AVMEDIA_TYPE_VIDEO] >= 0)
        ret = play_stream_component_open(is, stIndex[AVMEDIA_TYPE_VIDEO]);
    if (is->show_mode == PLAY_SHOW_NONE)
        is->show_mode = ret >= 0 ? PLAY_SHOW_VIDEO : PLAY_SHOW_RDFT;

    // Started after audio and video are open but before subtitles; failing here returns 8 and
    // readThread's cleanup closes whatever streams are open.
    is->refresh_tid = SDL_CreateThread(play_refresh_thread, "refresh_thread", is);
    if (!is->refresh_tid) {
        av_log(nullptr, AV_LOG_FATAL, "SDL_CreateThread(): %s\n", SDL_GetError());
        return 8;
    }
    if (stIndex[AVMEDIA_TYPE_SUBTITLE] >= 0)
        play_stream_component_open(is, stIndex[AVMEDIA_TYPE_SUBTITLE]);

    // Fails with 9 when neither an audio nor a video stream ended up open, even if a subtitle
    // stream did.
    if (is->video_stream < 0 && is->audio_stream < 0) {
        av_log(nullptr, AV_LOG_FATAL, "Failed to open file '%s' or configure filtergraph\n",
               is->filename);
        return 9;
    }
    // A negative infinite_buffer means automatic: real-time inputs get unlimited buffering so the
    // queue limit never holds back reading.
    if (is->opts.infinite_buffer < 0 && is->realtime)
        is->opts.infinite_buffer = 1;
    return 0;
}

// Runs on the read thread. seek_rel bounds the accepted range: target 10000000 with rel +5000000
// accepts 5000002..INT64_MAX, and with rel -5000000 accepts INT64_MIN..14999998.
void handleSeek(VideoState *is)
{
    AVFormatContext *ic = is->ic;
    const int64_t target = is->seek_pos;
    const int64_t seekMin = is->seek_rel > 0 ? target - is->seek_rel + 2 : INT64_MIN;
    const int64_t seekMax = is->seek_rel < 0 ? target - is->seek_rel - 2 : INT64_MAX;
    if (avformat_seek_file(ic, -1, seekMin, target, seekMax, is->seek_flags) < 0) {
        av_log(nullptr, AV_LOG_ERROR, "%s: error while seeking\n", ic->url);
    } else {
        putFlushAfterSeek(&is->audioq, is->audio_stream);
        putFlushAfterSeek(&is->subtitleq, is->subtitle_stream);
        putFlushAfterSeek(&is->videoq, is->video_stream);
        // Byte seeks leave the external clock unknown (NaN); time seeks set it to the target in
        // seconds.
        if (is->seek_flags & AVSEEK_FLAG_BYTE)
            play_clock_set(&is->extclk, NAN, 0);
        else
            play_clock_set(&is->extclk, target / double(AV_TIME_BASE), 0);
    }
    // Cleared whether or not the seek worked, so a failed seek is not retried; attached pictures
    // are queued again and the end flag is reset.
    is->seek_req = 0;
    is->queue_attachments_req = 1;
    is->eof = 0;
    // While paused, one frame is stepped so the picture at the new position can be shown.
    if (is->paused)
        play_step_to_next_frame(is);
}

// True when not paused and each open stream's decoder finished on its queue's current serial with
// no frames left; a stream that is not open counts as finished.
bool playbackFinished(VideoState *is)
{
    return !is->paused
           && (!is->audio_st
               || (is->auddec.finished == is->audioq.serial
                   && play_frame_queue_nb_remaining(&is->sampq) == 0))
           && (!is->video_st
               || (is->viddec.finished == is->videoq.serial
                   && play_frame_queue_nb_remaining(&is->pictq) == 0));
}

// The reading loop; returns the exit point number.
int readLoop(VideoState *is, AVPacket *pkt, SDL_mutex *waitMutex)
{
    AVFormatContext *ic = is->ic;
    for (;;) {
        // Checked at the top of each round; play_close sets it and signals the condition, so a
        // waiting round ends early.
        if (is->abort_request)
            return 10;
        // A change of pause is passed to the demuxer once; av_read_pause's result is kept in
        // read_pause_return for play_stream_toggle_pause.
        if (is->paused != is->last_paused) {
            is->last_paused = is->paused;
            if (is->paused)
                is->read_pause_return = av_read_pause(ic);
            else
                av_read_play(ic);
        }
        // While paused on RTSP, or on an mmsh: name read through AVIO, no packets are read at all;
        // the loop only polls every 10 ms.
        if (is->paused
            && (!std::strcmp(ic->iformat->name, "rtsp")
                || (ic->pb && !std::strncmp(is->opts.input_filename.c_str(), "mmsh:", 5)))) {
            SDL_Delay(10);
            continue;
        }
        if (is->seek_req)
            handleSeek(is);
        // A stream that is only a cover picture gets that picture queued, followed by an empty
        // packet that ends the stream for its decoder; this repeats after every seek.
        if (is->queue_attachments_req) {
            if (is->video_st && (is->video_st->disposition & AV_DISPOSITION_ATTACHED_PIC)) {
                if (av_packet_ref(pkt, &is->video_st->attached_pic) < 0)
                    return 11;
                play_packet_queue_put(&is->videoq, pkt);
                play_packet_queue_put_nullpacket(&is->videoq, pkt, is->video_stream);
            }
            is->queue_attachments_req = 0;
        }
        // Unless buffering is unlimited, reading waits in 10 ms steps while the three queues
        // together exceed kPlayMaxQueueSize or every open stream already has enough packets.
        if (is->opts.infinite_buffer < 1
            && (is->audioq.size + is->videoq.size + is->subtitleq.size > kPlayMaxQueueSize
                || (streamHasEnoughPackets(is->audio_st, is->audio_stream, &is->audioq)
                    && streamHasEnoughPackets(is->video_st, is->video_stream, &is->videoq)
                    && streamHasEnoughPackets(is->subtitle_st, is->subtitle_stream, &is->subtitleq)))) {
            waitContinueRead(is, waitMutex, 10);
            continue;
        }
        // loop 1 plays once and 0 repeats forever; loop 3 seeks back after the first end (now 2)
        // and the second (now 1), then stops repeating, and with autoexit the loop returns 12.
        if (playbackFinished(is)) {
            int &loop = is->opts.loop;
            if (loop != 1 && (!loop || --loop))
                play_stream_seek(is, is->opts.start_time != AV_NOPTS_VALUE ? is->opts.start_time : 0,
                                 0, 0);
            else if (is->opts.autoexit)
                return 12;
        }
        const int ret = av_read_frame(ic, pkt);
        if (ret < 0) {
            // At the first end, every open stream gets an empty packet so its decoder can drain;
            // eof stops this from repeating until a packet or a seek clears it.
            if ((ret == AVERROR_EOF || avio_feof(ic->pb)) && !is->eof) {
                if (is->video_stream >= 0)
                    play_packet_queue_put_nullpacket(&is->videoq, pkt, is->video_stream);
                if (is->audio_stream >= 0)
                    play_packet_queue_put_nullpacket(&is->audioq, pkt, is->audio_stream);
                if (is->subtitle_stream >= 0)
                    play_packet_queue_put_nullpacket(&is->subtitleq, pkt, is->subtitle_stream);
                is->eof = 1;
            }
            // After an I/O error the thread idles in 100 ms sleeps until a close, so the stop
            // callback is only sent then, reporting CLOSED.
            if (ic->pb && ic->pb->error) {
                while (!is->abort_request)
                    SDL_Delay(100);
                return 13;
            }
            waitContinueRead(is, waitMutex, 10);
            continue;
        }
        is->eof = 0;
        const AVStream *st = ic->streams[pkt->stream_index];
        const int64_t streamStart = st->start_time;
        const int64_t pktTs = pkt->pts == AV_NOPTS_VALUE ? pkt->dts : pkt->pts;
        const int64_t startTime = is->opts.start_time != AV_NOPTS_VALUE ? is->opts.start_time : 0;
        // A packet is kept when no duration is set or its time from the stream start, minus the
        // start_time option, is at most the duration: pts 900 in time base 1/90 is 10 s, start 2
        // s, duration 8 s, so 8 <= 8 keeps it.
        const bool inPlayRange =
            is->opts.duration == AV_NOPTS_VALUE
            || double(pktTs - (streamStart != AV_NOPTS_VALUE ? streamStart : 0)) * av_q2d(st->time_base)
                       - double(startTime) / 1000000
                   <= double(is->opts.duration) / 1000000;
        // Packets go to their stream's queue; packets of other streams, out of range, or of a
        // cover-picture video stream (queued separately) are released.
        if (pkt->stream_index == is->audio_stream && inPlayRange)
            play_packet_queue_put(&is->audioq, pkt);
        else if (pkt->stream_index == is->video_stream && inPlayRange
                 && !(is->video_st->disposition & AV_DISPOSITION_ATTACHED_PIC))
            play_packet_queue_put(&is->videoq, pkt);
        else if (pkt->stream_index == is->subtitle_stream && inPlayRange)
            play_packet_queue_put(&is->subtitleq, pkt);
        else
            av_packet_unref(pkt);
    }
}

// Opens, probes, opens streams and reads, then always tears down in the same order and calls the
// stop callback last; line holds the first nonzero exit point (14 for failed setup) and is only
// printed.
int readThread(void *arg)
{
    auto *is = static_cast<VideoState *>(arg);
    SDL_mutex *waitMutex = SDL_CreateMutex();
    AVPacket *pkt = av_packet_alloc();
    int line = 0;
    is->eof = 0;

    AVFormatContext *ic = nullptr;
    if (!waitMutex || !pkt) {
        av_log(nullptr, AV_LOG_FATAL, "Could not allocate the read thread's state.\n");
        line = 14;
    }
    if (!line)
        line = openInput(is, &ic);
    if (!line) {
        // Published under ic_mutex because play_seek_frac and play_seek_relative read is->ic from
        // other threads under the same lock.
        SDL_LockMutex(is->ic_mutex);
        is->ic = ic;
        SDL_UnlockMutex(is->ic_mutex);
        line = probeStreams(is, ic);
    }
    if (!line)
        line = openStreams(is, ic);
    if (!line)
        line = readLoop(is, pkt, waitMutex);

    // Both abort flags are set before joining the refresh thread; streams are closed only after it
    // is gone.
    is->abort_request = 1;
    is->refresh_abort = 1;
    if (is->refresh_tid) {
        SDL_WaitThread(is->refresh_tid, nullptr);
        is->refresh_tid = nullptr;
    }
    if (is->audio_stream >= 0)
        play_stream_component_close(is, is->audio_stream);
    if (is->video_stream >= 0)
        play_stream_component_close(is, is->video_stream);
    if (is->subtitle_stream >= 0)
        play_stream_component_close(is, is->subtitle_stream);

    // is->ic is cleared under the lock before the context is closed, so a seek call holding the
    // lock either runs before the close or sees null.
    SDL_LockMutex(is->ic_mutex);
    is->ic = nullptr;
    SDL_UnlockMutex(is->ic_mutex);
    avformat_close_input(&ic);
    if (is->avio_ctx) {
        // FFmpeg may have replaced the buffer it was given.
        av_freep(&is->avio_ctx->buffer);
        avio_context_free(&is->avio_ctx);
    } else {
        // With no AVIO context, the buffer was never handed over (or never allocated) and is freed
        // directly.
        av_freep(&is->io_buffer);
    }
    is->io_buffer = nullptr;

    av_packet_free(&pkt);
    SDL_DestroyMutex(waitMutex);

    // CLOSED only when play_close asked for the end; every other exit, including a failed open,
    // reports ENDED.
    if (is->stop_cb.fn)
        is->stop_cb.fn(is->stop_cb.opaque, is->closing ? PLAY_STOP_CLOSED : PLAY_STOP_ENDED);
    std::printf("read thread end; line: %d\n", line);
    std::fflush(stdout);
    return 0;
}

// Stores one callback with its opaque pointer in a staged slot; it takes effect at the next
// play_open.
template <typename F>
void stage(PlayCallback<F> &slot, void *opaque, F fn)
{
    slot.fn = fn;
    slot.opaque = opaque;
}

// Frees what a state holds once its read thread has ended (or never started).
void freeState(VideoState *is)
{
    play_packet_queue_destroy(&is->videoq);
    play_packet_queue_destroy(&is->audioq);
    play_packet_queue_destroy(&is->subtitleq);
    play_frame_queue_destroy(&is->pictq);
    play_frame_queue_destroy(&is->sampq);
    play_frame_queue_destroy(&is->subpq);
    SDL_DestroyCond(is->continue_read_thread);
    SDL_DestroyMutex(is->ic_mutex);
    SDL_DestroyMutex(is->vfilter_mutex);
    play_free_option_contexts(is->ctx);
    play_flush_packet_free(&is->flush_pkt);
    delete is;
}

// The flush packet is made first because every packet queue is initialised with it; on the first
// failure it returns false and play_open hands what was built to freeState.
bool createQueues(VideoState *is)
{
    is->flush_pkt = play_flush_packet_alloc();
    if (!is->flush_pkt)
        return false;
    if (play_frame_queue_init(&is->pictq, &is->videoq, kPlayVideoPictureQueueSize, 1) < 0
        || play_frame_queue_init(&is->subpq, &is->subtitleq, kPlaySubPictureQueueSize, 0) < 0
        || play_frame_queue_init(&is->sampq, &is->audioq, kPlaySampleQueueSize, 1) < 0)
        return false;
    if (play_packet_queue_init(&is->videoq, is->flush_pkt) < 0
        || play_packet_queue_init(&is->audioq, is->flush_pkt) < 0
        || play_packet_queue_init(&is->subtitleq, is->flush_pkt) < 0)
        return false;
    is->continue_read_thread = SDL_CreateCond();
    is->ic_mutex = SDL_CreateMutex();
    is->vfilter_mutex = SDL_CreateMutex();
    return is->continue_read_thread && is->ic_mutex && is->vfilter_mutex;
}

} // namespace playcore
} // namespace

// The setters only stage: a callback set after play_open does not reach the state that is already
// open.
void play_set_draw_cb(void *opaque, PlayDrawCallback cb) { playcore::stage(playcore::g_staged.draw, opaque, cb); }
void play_set_read_cb(void *opaque, PlayReadCallback cb) { playcore::stage(playcore::g_staged.read, opaque, cb); }
void play_set_prog_cb(void *opaque, PlayProgressCallback cb) { playcore::stage(playcore::g_staged.prog, opaque, cb); }
void play_set_stop_cb(void *opaque, PlayStopCallback cb) { playcore::stage(playcore::g_staged.stop, opaque, cb); }
void play_set_refresh_cb(void *opaque, PlayRefreshCallback cb) { playcore::stage(playcore::g_staged.refresh, opaque, cb); }
void play_set_alloc_cb(void *opaque, PlayAllocCallback cb) { playcore::stage(playcore::g_staged.alloc, opaque, cb); }
void play_set_info_cb(void *opaque, PlayInfoCallback cb) { playcore::stage(playcore::g_staged.info, opaque, cb); }

// Reads the process-wide volume, which is kept even when no state is open.
int play_mix_volume()
{
    return playcore::g_audioVolume;
}

// Parses argv-style options into the shared option store, copies them into a new state and starts
// the read thread; returns null on bad options, a missing input, a failed allocation or a thread
// that did not start.
VideoState *play_open(int argc, char **argv)
{
    // The staged callbacks belong to this opening, whether it succeeds or not:
    // a later opening must never call a host that gave up.
    playcore::StagedCallbacks staged = playcore::g_staged;
    playcore::g_staged = playcore::StagedCallbacks();

    // Each early return resets the shared options, so a failed opening leaves nothing for the next
    // one.
    if (play_parse_options(argc, argv) < 0) {
        play_reset_options();
        return nullptr;
    }
    if (play_options().input_filename.empty()) {
        av_log(nullptr, AV_LOG_FATAL, "An input file must be specified\n");
        av_log(nullptr, AV_LOG_FATAL, "Use -h to get full help or, even better, run 'man %s'\n",
               playcore::kProgramName);
        play_reset_options();
        return nullptr;
    }
    // With the display disabled, no video stream is opened.
    if (play_options().display_disable)
        play_options().video_disable = 1;

    // nothrow new, so a failed allocation gives null instead of throwing.
    auto *is = new (std::nothrow) VideoState;
    if (!is) {
        play_reset_options();
        return nullptr;
    }
    av_strlcpy(is->filename, play_options().input_filename.c_str(), sizeof is->filename);
    is->iformat = play_options().file_iformat;

    // Every opening starts from the defaults: the state takes the values over.
    is->opts = play_options();
    // The dictionaries move to the state and the store gets an empty set, so only freeState's
    // play_free_option_contexts frees them.
    is->ctx = play_option_contexts();
    play_option_contexts() = PlayOptionContexts();
    is->vfilters_list = std::move(play_video_filters());
    play_reset_options();

    is->draw_cb = staged.draw;
    is->read_cb = staged.read;
    is->prog_cb = staged.prog;
    is->stop_cb = staged.stop;
    is->refresh_cb = staged.refresh;
    is->alloc_cb = staged.alloc;
    is->info_cb = staged.info;
    // Each state starts at full volume whatever g_audioVolume holds; play_set_volume changes both.
    is->audio_volume = SDL_MIX_MAXVOLUME;

    // On failure the partly built state is freed and the local copy of the callbacks is dropped
    // with it, so the host is never called.
    if (!playcore::createQueues(is)) {
        playcore::freeState(is);
        av_log(nullptr, AV_LOG_FATAL, "Failed to initialize VideoState!\n");
        SDL_Delay(10);
        return nullptr;
    }
    // The video and audio clocks are tied to their queue's serial; the external clock is tied to
    // none.
    play_clock_init(&is->vidclk, &is->videoq.serial);
    play_clock_init(&is->audclk, &is->audioq.serial);
    play_clock_init(&is->extclk, nullptr);
    is->audio_clock_serial = -1;
    is->av_sync_type = is->opts.av_sync_type;

    is->read_tid = SDL_CreateThread(playcore::readThread, "read_thread", is);
    if (!is->read_tid) {
        av_log(nullptr, AV_LOG_FATAL, "SDL_CreateThread(): %s\n", SDL_GetError());
        playcore::freeState(is);
        av_log(nullptr, AV_LOG_FATAL, "Failed to initialize VideoState!\n");
        SDL_Delay(10);
        return nullptr;
    }
    // The read thread may still be opening the input after this returns, so is->ic can be null for
    // a while; the seek functions check it.
    SDL_Delay(10);
    return is;
}

// closing makes the stop callback report CLOSED; the flag plus the signal end the read loop,
// readInput and blocked FFmpeg calls, and the thread is joined before the state is freed. Returns
// -1 for null.
int play_close(VideoState *is)
{
    if (!is)
        return -1;
    is->closing = 1;
    is->abort_request = 1;
    SDL_CondSignal(is->continue_read_thread);
    SDL_WaitThread(is->read_tid, nullptr);
    playcore::freeState(is);
    return 0;
}

// On resume, frame_timer moves forward by the time spent paused (now minus the video clock's last
// update), and the clocks are set to their current reading before every paused flag takes the new
// state.
void play_stream_toggle_pause(VideoState *is)
{
    if (is->paused) {
        is->frame_timer += av_gettime_relative() / 1000000.0 - is->vidclk.last_updated;
        if (is->read_pause_return != AVERROR(ENOSYS))
            is->vidclk.paused = 0;
        play_clock_set(&is->vidclk, play_clock_get(&is->vidclk), is->vidclk.serial);
    }
    play_clock_set(&is->extclk, play_clock_get(&is->extclk), is->extclk.serial);
    const int paused = !is->paused;
    is->paused = is->audclk.paused = is->vidclk.paused = is->extclk.paused = paused;
}

void play_step_to_next_frame(VideoState *is)
{
    if (is->paused)
        play_stream_toggle_pause(is);
    is->step = 1;
}

// Toggles and clears step, so a pending single-frame step does not carry over.
int play_toggle_pause(VideoState *is)
{
    if (!is)
        return -1;
    play_stream_toggle_pause(is);
    is->step = 0;
    return 0;
}

// 200 becomes SDL_MIX_MAXVOLUME (128) and -5 becomes 0.
void play_set_volume(VideoState *is, int volume)
{
    volume = av_clip(volume, 0, SDL_MIX_MAXVOLUME);
    playcore::g_audioVolume = volume;
    if (is)
        is->audio_volume = volume;
}

// pos and rel are in AV_TIME_BASE units, or bytes when byBytes is set; a request made while
// another is pending is ignored, and the read thread carries it out in handleSeek.
void play_stream_seek(VideoState *is, int64_t pos, int64_t rel, int byBytes)
{
    if (is->seek_req)
        return;
    is->seek_pos = pos;
    is->seek_rel = rel;
    is->seek_flags &= ~AVSEEK_FLAG_BYTE;
    if (byBytes)
        is->seek_flags |= AVSEEK_FLAG_BYTE;
    is->seek_req = 1;
    SDL_CondSignal(is->continue_read_thread);
}

// current/total gives the fraction: 30 of 120 is 0.25, a quarter of the input's size when seeking
// by bytes (also used when the duration is unknown), or a quarter of the duration plus the start
// time. total 0 is ignored.
void play_seek_frac(VideoState *is, double current, double total)
{
    if (!is || total == 0)
        return;
    SDL_LockMutex(is->ic_mutex);
    AVFormatContext *ic = is->ic;
    if (ic && !is->seek_req) {
        const double frac = current / total;
        if (is->opts.seek_by_bytes || ic->duration <= 0) {
            const int64_t size = avio_size(ic->pb);
            play_stream_seek(is, int64_t(double(size) * frac), 0, 1);
        } else {
            // Whole seconds, used only for the log line.
            const int tns = int(ic->duration / 1000000LL);
            const int ns = int(frac * tns);
            av_log(nullptr, AV_LOG_INFO,
                   "Seek to %2.0f%% (%2d:%02d:%02d) of total duration (%2d:%02d:%02d)\n",
                   frac * 100, ns / 3600, (ns % 3600) / 60, ns % 60, tns / 3600, (tns % 3600) / 60,
                   tns % 60);
            int64_t ts = int64_t(frac * double(ic->duration));
            if (ic->start_time != AV_NOPTS_VALUE)
                ts += ic->start_time;
            play_stream_seek(is, ts, 0, 0);
        }
    }
    SDL_UnlockMutex(is->ic_mutex);
}

namespace {
namespace playcore {

// Moves incr chapters from the chapter holding the current position, at least to chapter 0; moving
// past the last does nothing. With chapters at 0, 60 and 120 s and the clock at 70 s, the loop
// stops at 2, steps back to 1, and +1 seeks to 120 s.
void seekChapter(VideoState *is, AVFormatContext *ic, int incr)
{
    if (!ic->nb_chapters)
        return;
    double clock = play_master_clock(is);
    if (std::isnan(clock))
        clock = double(is->seek_pos) / AV_TIME_BASE;
    const int64_t pos = int64_t(clock * AV_TIME_BASE);
    int i = 0;
    for (; i < int(ic->nb_chapters); ++i) {
        const AVChapter *ch = ic->chapters[i];
        if (av_compare_ts(pos, AV_TIME_BASE_Q, ch->start, ch->time_base) < 0) {
            --i;
            break;
        }
    }
    i = FFMAX(i + incr, 0);
    if (i >= int(ic->nb_chapters))
        return;
    av_log(nullptr, AV_LOG_VERBOSE, "Seeking to chapter %d.\n", i);
    play_stream_seek(is, av_rescale_q(ic->chapters[i]->start, ic->chapters[i]->time_base,
                                      AV_TIME_BASE_Q), 0, 0);
}

} // namespace playcore
} // namespace

void play_seek_relative(VideoState *is, double seconds)
{
    if (!is)
        return;
    SDL_LockMutex(is->ic_mutex);
    AVFormatContext *ic = is->ic;
    if (ic) {
        double incr = seconds;
        // Steps of 600 s or more move by one chapter when there are at least two; otherwise the
        // step is capped at 600 s either way.
        if (std::fabs(incr) >= 600 && ic->nb_chapters > 1) {
            playcore::seekChapter(is, ic, incr > 0 ? 1 : -1);
        } else {
            if (std::fabs(incr) >= 600)
                incr = incr > 0 ? 600 : -600;
            // Byte seeking starts from the last video frame's position, else the last audio
            // frame's, else the read position; 10 s at a 1000000 bit/s rate becomes 1250000 bytes,
            // and 180000 bytes per second is used without a rate.
            if (is->opts.seek_by_bytes) {
                int64_t pos = -1;
                if (is->video_stream >= 0)
                    pos = play_frame_queue_last_pos(&is->pictq);
                if (pos < 0 && is->audio_stream >= 0)
                    pos = play_frame_queue_last_pos(&is->sampq);
                if (pos < 0)
                    pos = avio_tell(ic->pb);
                incr *= ic->bit_rate ? ic->bit_rate / 8.0 : 180000.0;
                play_stream_seek(is, pos + int64_t(incr), int64_t(incr), 1);
            } else {
                double pos = play_master_clock(is);
                if (std::isnan(pos))
                    pos = double(is->seek_pos) / AV_TIME_BASE;
                pos += incr;
                // A time seek never goes before the input's start time when that is known.
                if (ic->start_time != AV_NOPTS_VALUE && pos < ic->start_time / double(AV_TIME_BASE))
                    pos = ic->start_time / double(AV_TIME_BASE);
                play_stream_seek(is, int64_t(pos * AV_TIME_BASE), int64_t(incr * AV_TIME_BASE), 0);
            }
        }
    }
    SDL_UnlockMutex(is->ic_mutex);
}

// Returns 1 without changes unless the show mode is video; the list is grown to two slots first.
int play_set_vfilter(VideoState *is, const char *filters)
{
    if (!is || is->show_mode != PLAY_SHOW_VIDEO)
        return 1;
    SDL_LockMutex(is->vfilter_mutex);
    if (is->vfilters_list.size() < 2)
        is->vfilters_list.resize(2);
    av_strlcpy(is->vfilter_buffer, filters ? filters : "", sizeof is->vfilter_buffer);
    // The new string goes into the slot not in use and vfilter_idx switches to it under the lock:
    // idx 0 writes slot 1 and becomes 1.
    const int inactive = is->vfilter_idx ? 0 : 1;
    is->vfilters_list[size_t(inactive)] = is->vfilter_buffer;
    is->vfilter_idx = inactive;
    SDL_UnlockMutex(is->vfilter_mutex);
    return 0;
}
