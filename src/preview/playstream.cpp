// Stream opening and closing, the decoder threads, the filter graphs and the
// audio output of the player.

#include "preview/playstate.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/avstring.h>
#include <libavutil/display.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libavutil/time.h>
#include <libswscale/swscale.h>
}

namespace {
namespace playstream {

// ---- decoders -------------------------------------------------------------

int decoderInit(VideoState *is, PlayDecoder *d, AVCodecContext *avctx, PlayPacketQueue *queue)
{
    // Runs one decoder thread per open stream, plus the audio output that drains them. decodeFrame
    // pulls packets from each stream's packet queue and uses queue serials to discard data from
    // before a seek or flush. Video and audio frames then pass through libavfilter graphs into
    // pictq and sampq, and bitmap subtitles go to subpq. play_stream_component_open builds the
    // codec, decoder record and thread (decoderInit before decoderStart), and
    // play_stream_component_close aborts and joins that thread before destroying the decoder. The
    // SDL callback pulls audio, converts it to the device format and sets the audio clock;
    // pictures wait for an overlay through pictq's allocated flag and condition.
    d->pkt = av_packet_alloc();
    if (!d->pkt)
        return AVERROR(ENOMEM);
    d->avctx = avctx;
    d->queue = queue;
    // decodeFrame signals this condition each time it finds its packet queue empty.
    d->empty_queue_cond = is->continue_read_thread;
    // No start pts yet. resetAfterFlush copies this value into next_pts, and audio timestamps are
    // predicted from next_pts only when it is set. openAudio may replace it with the stream's
    // start time.
    d->start_pts = AV_NOPTS_VALUE;
    // -1 differs from every queue serial at start, since those begin at 0. The first decodeFrame
    // call therefore skips the receive step and fetches a packet.
    d->pkt_serial = -1;
    d->finished = 0;
    d->packet_pending = 0;
    // The state's flush marker; the decoder does not own it.
    d->flush_pkt = is->flush_pkt;
    return 0;
}

// Starts the packet queue, clearing its abort flag and queueing the flush packet, before the
// thread exists. This way the thread's first blocking get does not find an aborted queue and
// return -1. If thread creation fails, the queue stays started.
int decoderStart(PlayDecoder *d, SDL_ThreadFunction fn, const char *name, void *arg)
{
    play_packet_queue_start(d->queue);
    d->decoder_tid = SDL_CreateThread(fn, name, arg);
    if (!d->decoder_tid) {
        av_log(nullptr, AV_LOG_ERROR, "SDL_CreateThread(): %s\n", SDL_GetError());
        return AVERROR(ENOMEM);
    }
    return 0;
}

// Stops a decoder thread in an order that lets it exit. Aborting the packet queue ends a blocking
// get, and signalling the frame queue wakes a thread waiting for a free slot. The thread is then
// joined, and only then are its leftover packets flushed. This must run before decoderDestroy,
// which frees what the thread uses.
void decoderAbort(PlayDecoder *d, PlayFrameQueue *fq)
{
    play_packet_queue_abort(d->queue);
    play_frame_queue_signal(fq);
    SDL_WaitThread(d->decoder_tid, nullptr);
    d->decoder_tid = nullptr;
    play_packet_queue_flush(d->queue);
}

// Frees the decoder's packet and codec context; avcodec_free_context leaves the context pointer
// null.
void decoderDestroy(PlayDecoder *d)
{
    av_packet_free(&d->pkt);
    avcodec_free_context(&d->avctx);
}

// Runs when a flush marker or a serial change arrives. The codec drops buffered frames, the
// end-of-stream mark is cleared, and timestamp prediction restarts from start_pts.
void resetAfterFlush(PlayDecoder *d)
{
    avcodec_flush_buffers(d->avctx);
    d->finished = 0;
    d->next_pts = d->start_pts;
    d->next_pts_tb = d->start_pts_tb;
}

// 1 with a frame (or subtitle), 0 at the end of the stream, -1 when the
// queue aborts.
int decodeFrame(VideoState *is, PlayDecoder *d, AVFrame *frame, AVSubtitle *sub)
{
    // EAGAIN means the codec needs input, so when the serials differ the loop goes straight to
    // fetching a packet.
    int ret = AVERROR(EAGAIN);
    for (;;) {
        // Frames are pulled from the codec only while the decoder's packets belong to the queue's
        // current serial.
        if (d->queue->serial == d->pkt_serial) {
            do {
                if (d->queue->abort_request)
                    return -1;
                switch (d->avctx->codec_type) {
                case AVMEDIA_TYPE_VIDEO:
                    ret = avcodec_receive_frame(d->avctx, frame);
                    if (ret >= 0) {
                        // decoder_reorder_pts -1 takes libavcodec's best-effort timestamp, 0 takes
                        // the packet's dts, and any other value keeps the decoder's pts.
                        if (is->opts.decoder_reorder_pts == -1)
                            frame->pts = frame->best_effort_timestamp;
                        else if (!is->opts.decoder_reorder_pts)
                            frame->pts = frame->pkt_dts;
                    }
                    break;
                case AVMEDIA_TYPE_AUDIO:
                    ret = avcodec_receive_frame(d->avctx, frame);
                    if (ret >= 0) {
                        // Audio timestamps are kept in 1/sample_rate units. A missing pts comes
                        // from the prediction, and each frame predicts the next: pts 96000 at
                        // 48000 Hz with 1024 samples predicts 97024.
                        const AVRational tb {1, frame->sample_rate};
                        if (frame->pts != AV_NOPTS_VALUE)
                            frame->pts = av_rescale_q(frame->pts, d->avctx->pkt_timebase, tb);
                        else if (d->next_pts != AV_NOPTS_VALUE)
                            frame->pts = av_rescale_q(d->next_pts, d->next_pts_tb, tb);
                        if (frame->pts != AV_NOPTS_VALUE) {
                            d->next_pts = frame->pts + frame->nb_samples;
                            d->next_pts_tb = tb;
                        }
                    }
                    break;
                default:
                    break;
                }
                // End of stream on this serial. finished records which serial ended, the codec is
                // reset so it can accept packets again, and 0 tells the caller there is no frame.
                if (ret == AVERROR_EOF) {
                    d->finished = d->pkt_serial;
                    avcodec_flush_buffers(d->avctx);
                    return 0;
                }
                if (ret >= 0)
                    return 1;
            } while (ret != AVERROR(EAGAIN));
        }

        for (;;) {
            if (d->queue->nb_packets == 0)
                SDL_CondSignal(d->empty_queue_cond);
            // A packet held back by a refused send or a subtitle drain is reused instead of
            // fetching a new one.
            if (d->packet_pending) {
                d->packet_pending = 0;
            } else {
                const int oldSerial = d->pkt_serial;
                if (play_packet_queue_get(d->queue, d->pkt, 1, &d->pkt_serial) < 0)
                    return -1;
                // A serial change carried by the fetched packet resets the codec before the packet
                // is used.
                if (oldSerial != d->pkt_serial)
                    resetAfterFlush(d);
            }
            // Packets of an older serial are discarded and the next one is fetched.
            if (d->queue->serial == d->pkt_serial)
                break;
            av_packet_unref(d->pkt);
        }

        // The flush marker is recognised by its data pointer and carries nothing for the codec.
        if (play_is_flush_packet(d->queue, d->pkt)) {
            resetAfterFlush(d);
            av_packet_unref(d->pkt);
        } else if (d->avctx->codec_type == AVMEDIA_TYPE_SUBTITLE) {
            int gotFrame = 0;
            ret = avcodec_decode_subtitle2(d->avctx, sub, &gotFrame, d->pkt);
            if (ret < 0) {
                // A subtitle packet that fails to decode is skipped like one that produced
                // nothing.
                ret = AVERROR(EAGAIN);
            } else {
                // A drain packet (no data) that still produced a subtitle is kept, so the next
                // call drains again.
                if (gotFrame && !d->pkt->data)
                    d->packet_pending = 1;
                // ret is 0 for a subtitle, EAGAIN when a data packet gave none, and EOF when
                // draining gave none. The outer loop then runs again. With the serial unchanged,
                // the receive block leaves ret as set here (the switch does nothing for
                // subtitles), so 0 returns 1 and EOF returns 0.
                ret = gotFrame ? 0 : (d->pkt->data ? AVERROR(EAGAIN) : AVERROR_EOF);
            }
            if (!d->packet_pending)
                av_packet_unref(d->pkt);
        } else {
            // The codec was just drained to EAGAIN, so a refused packet is kept and sent again on
            // the next turn instead of being lost.
            if (avcodec_send_packet(d->avctx, d->pkt) == AVERROR(EAGAIN)) {
                av_log(d->avctx, AV_LOG_ERROR,
                       "Receive_frame and send_packet both returned EAGAIN, which is an API violation.\n");
                d->packet_pending = 1;
            } else {
                // avcodec_send_packet keeps its own reference or copy of the data, so the
                // decoder's packet can be cleared for reuse.
                av_packet_unref(d->pkt);
            }
        }
    }
}

// ---- filter graphs --------------------------------------------------------

int configureFiltergraph(AVFilterGraph *graph, const char *filtergraph, AVFilterContext *source,
                         AVFilterContext *sink)
{
    // This is the filter count before parsing, so filters added by the text are the ones past it.
    // With A B already present and C D E parsed, the swaps below give C D E B A.
    const unsigned nbFilters = graph->nb_filters;
    int ret = 0;
    if (filtergraph && *filtergraph) {
        AVFilterInOut *outputs = avfilter_inout_alloc();
        AVFilterInOut *inputs = avfilter_inout_alloc();
        if (!outputs || !inputs) {
            avfilter_inout_free(&outputs);
            avfilter_inout_free(&inputs);
            return AVERROR(ENOMEM);
        }
        // The label "in" names source's output and "out" names sink's input. The duplicated names
        // are freed together with the inout lists.
        outputs->name = av_strdup("in");
        outputs->filter_ctx = source;
        outputs->pad_idx = 0;
        outputs->next = nullptr;
        inputs->name = av_strdup("out");
        inputs->filter_ctx = sink;
        inputs->pad_idx = 0;
        inputs->next = nullptr;
        ret = avfilter_graph_parse_ptr(graph, filtergraph, &inputs, &outputs, nullptr);
        avfilter_inout_free(&outputs);
        avfilter_inout_free(&inputs);
        if (ret < 0)
            return ret;
    } else if ((ret = avfilter_link(source, 0, sink, 0)) < 0) {
        return ret;
    }
    // The parsed filters go first, so their inputs are merged first.
    for (unsigned i = 0; i < graph->nb_filters - nbFilters; ++i)
        std::swap(graph->filters[i], graph->filters[i + nbFilters]);
    // Configures the whole graph, including filters added earlier by insertFilter, negotiating
    // formats across every link.
    return avfilter_graph_config(graph, nullptr);
}

// The stream's rotation as its "rotate" text: the metadata entry, else the
// display matrix in the same terms (degrees clockwise).
std::string rotationText(const AVStream *st)
{
    // A "rotate" metadata entry takes precedence over the display matrix.
    if (const AVDictionaryEntry *e = av_dict_get(st->metadata, "rotate", nullptr, 0))
        return e->value;
    const uint8_t *matrix = av_stream_get_side_data(st, AV_PKT_DATA_DISPLAYMATRIX, nullptr);
    // With no rotation information the text is empty, and no rotation filter is inserted.
    if (!matrix)
        return std::string();
    // av_display_rotation_get returns counter-clockwise degrees; the sign flip makes the angle
    // clockwise, rounded to whole degrees.
    double theta = -std::round(av_display_rotation_get(reinterpret_cast<const int32_t *>(matrix)));
    // Wraps the angle into 0..359: -90 gives -90 - 360 * floor(-0.25 + 0.0025) = 270, and 360
    // gives 0.
    theta -= 360 * std::floor(theta / 360 + 0.9 / 360);
    char text[32];
    std::snprintf(text, sizeof text, "%g", theta);
    return text;
}

// Creates filter name with arg and links its output to the input of *last, then moves *last to it.
// Filters are therefore added backwards from the sink, each new one in front of the previous. The
// instance name carries the graph's growing filter count, which keeps names distinct.
int insertFilter(AVFilterGraph *graph, const char *name, const char *arg, AVFilterContext **last)
{
    AVFilterContext *ctx = nullptr;
    char instance[64];
    std::snprintf(instance, sizeof instance, "player_%s_%u", name, graph->nb_filters);
    int ret = avfilter_graph_create_filter(&ctx, avfilter_get_by_name(name), instance, arg, nullptr,
                                           graph);
    if (ret < 0)
        return ret;
    ret = avfilter_link(ctx, 0, *last, 0);
    if (ret < 0)
        return ret;
    *last = ctx;
    return 0;
}

// Returns the scaler flags for the video graph. A "sws_flags" text in the scaler dictionary is
// parsed into the numeric form through a temporary scaler context's options. Without that entry,
// or when allocation or parsing fails, opts.sws_flags is used.
int64_t scalerFlags(const VideoState *is)
{
    const AVDictionaryEntry *e = av_dict_get(is->ctx.sws_dict, "sws_flags", nullptr, 0);
    if (!e)
        return is->opts.sws_flags;
    SwsContext *sws = sws_alloc_context();
    int64_t flags = is->opts.sws_flags;
    if (sws && av_opt_set(sws, "sws_flags", e->value, 0) >= 0)
        av_opt_get_int(sws, "sws_flags", 0, &flags);
    sws_freeContext(sws);
    return flags;
}

// Builds buffer → user filters → rotation → crop → buffersink for frames like frame, so every
// picture leaves in YUV420P with even sizes, the form queuePicture copies. On success it records
// both ends in is and counts the build. On failure the caller frees the partly built graph.
int configureVideoFilters(AVFilterGraph *graph, VideoState *is, const char *vfilters, AVFrame *frame)
{
    static const AVPixelFormat pixFmts[] = {AV_PIX_FMT_YUV420P, AV_PIX_FMT_NONE};
    char swsFlags[64];
    std::snprintf(swsFlags, sizeof swsFlags, "flags=%" PRId64, scalerFlags(is));
    // Options for the scale filters the graph inserts itself when formats must be converted.
    graph->scale_sws_opts = av_strdup(swsFlags);

    const AVCodecParameters *codecpar = is->video_st->codecpar;
    const AVRational fr = av_guess_frame_rate(is->ic, is->video_st, nullptr);
    char srcArgs[256];
    // The source describes incoming frames with the stream's time base. A zero aspect-ratio
    // denominator becomes 1 so the text stays a valid ratio.
    std::snprintf(srcArgs, sizeof srcArgs,
                  "video_size=%dx%d:pix_fmt=%d:time_base=%d/%d:pixel_aspect=%d/%d", frame->width,
                  frame->height, frame->format, is->video_st->time_base.num,
                  is->video_st->time_base.den, codecpar->sample_aspect_ratio.num,
                  FFMAX(codecpar->sample_aspect_ratio.den, 1));
    // The frame rate is added only when av_guess_frame_rate found one.
    if (fr.num && fr.den)
        av_strlcatf(srcArgs, sizeof srcArgs, ":frame_rate=%d/%d", fr.num, fr.den);

    AVFilterContext *src = nullptr;
    AVFilterContext *sink = nullptr;
    int ret = avfilter_graph_create_filter(&src, avfilter_get_by_name("buffer"), "player_buffer",
                                           srcArgs, nullptr, graph);
    if (ret < 0)
        return ret;
    ret = avfilter_graph_create_filter(&sink, avfilter_get_by_name("buffersink"),
                                       "player_buffersink", nullptr, nullptr, graph);
    if (ret < 0)
        return ret;
    ret = av_opt_set_int_list(sink, "pix_fmts", pixFmts, AV_PIX_FMT_NONE, AV_OPT_SEARCH_CHILDREN);
    if (ret < 0)
        return ret;

    // The chain is built from the sink backwards. The crop makes 1921x1081 into 1920x1080.
    AVFilterContext *last = sink;
    // Even width and height for 4:2:0.
    if ((ret = insertFilter(graph, "crop", "floor(in_w/2)*2:floor(in_h/2)*2", &last)) < 0)
        return ret;
    if (is->opts.autorotate) {
        const std::string rotate = rotationText(is->video_st);
        // Right angles use transposes and flips, with 180 done as hflip followed by vflip. Any
        // other nonzero angle goes to the rotate filter in radians, e.g. "45*PI/180".
        if (rotate == "90") {
            ret = insertFilter(graph, "transpose", "clock", &last);
        } else if (rotate == "180") {
            ret = insertFilter(graph, "hflip", nullptr, &last);
            if (ret >= 0)
                ret = insertFilter(graph, "vflip", nullptr, &last);
        } else if (rotate == "270") {
            ret = insertFilter(graph, "transpose", "cclock", &last);
        } else if (!rotate.empty() && rotate != "0") {
            const std::string arg = rotate + "*PI/180";
            ret = insertFilter(graph, "rotate", arg.c_str(), &last);
        }
        if (ret < 0)
            return ret;
    }
    // The user filters are linked between the source and the first inserted filter.
    if ((ret = configureFiltergraph(graph, vfilters, src, last)) < 0)
        return ret;
    is->in_video_filter = src;
    is->out_video_filter = sink;
    ++is->vfilter_graph_builds;
    return 0;
}

// Rebuilds is->agraph from audio_filter_src into a signed 16-bit sink. With forceOutputFormat
// false the sink accepts any layout and rate, which openAudio reads to choose the device format.
// audioThread rebuilds with true so the output matches audio_tgt. Any failure leaves agraph null.
int configureAudioFilters(VideoState *is, const char *afilters, bool forceOutputFormat)
{
    static const AVSampleFormat sampleFmts[] = {AV_SAMPLE_FMT_S16, AV_SAMPLE_FMT_NONE};
    avfilter_graph_free(&is->agraph);
    is->agraph = avfilter_graph_alloc();
    if (!is->agraph)
        return AVERROR(ENOMEM);

    std::string swrOpts;
    const AVDictionaryEntry *e = nullptr;
    // Resampler options are joined as key=value pairs separated by colons for the aresample
    // filters the graph inserts; the last colon is removed.
    while ((e = av_dict_get(is->ctx.swr_opts, "", e, AV_DICT_IGNORE_SUFFIX)))
        swrOpts += std::string(e->key) + "=" + e->value + ":";
    if (!swrOpts.empty())
        swrOpts.pop_back();
    av_opt_set(is->agraph, "aresample_swr_opts", swrOpts.c_str(), 0);

    const PlayAudioParams &srcp = is->audio_filter_src;
    char srcArgs[256];
    // A time base of 1/rate, e.g. 1/44100, makes frame pts count samples.
    std::snprintf(srcArgs, sizeof srcArgs, "sample_rate=%d:sample_fmt=%s:channels=%d:time_base=%d/%d",
                  srcp.freq, av_get_sample_fmt_name(srcp.fmt), srcp.ch_layout.nb_channels, 1,
                  srcp.freq);
    // An explicit layout is given only for native-order layouts; others are described by the
    // channel count alone.
    if (srcp.ch_layout.order == AV_CHANNEL_ORDER_NATIVE) {
        char layout[128];
        av_channel_layout_describe(&srcp.ch_layout, layout, sizeof layout);
        av_strlcatf(srcArgs, sizeof srcArgs, ":channel_layout=%s", layout);
    }

    AVFilterContext *src = nullptr;
    AVFilterContext *sink = nullptr;
    int ret = avfilter_graph_create_filter(&src, avfilter_get_by_name("abuffer"), "player_abuffer",
                                           srcArgs, nullptr, is->agraph);
    if (ret >= 0)
        ret = avfilter_graph_create_filter(&sink, avfilter_get_by_name("abuffersink"),
                                           "player_abuffersink", nullptr, nullptr, is->agraph);
    if (ret >= 0)
        ret = av_opt_set_int_list(sink, "sample_fmts", sampleFmts, AV_SAMPLE_FMT_NONE,
                                  AV_OPT_SEARCH_CHILDREN);
    // all_channel_counts 1 lets the sink take any layout. The forced branch turns it off again
    // after naming the device layout.
    if (ret >= 0)
        ret = av_opt_set_int(sink, "all_channel_counts", 1, AV_OPT_SEARCH_CHILDREN);
    if (ret >= 0 && forceOutputFormat) {
        char layout[128];
        av_channel_layout_describe(&is->audio_tgt.ch_layout, layout, sizeof layout);
        // The -1 ends the list for av_opt_set_int_list.
        const int sampleRates[] = {is->audio_tgt.freq, -1};
        ret = av_opt_set(sink, "ch_layouts", layout, AV_OPT_SEARCH_CHILDREN);
        if (ret >= 0)
            ret = av_opt_set_int(sink, "all_channel_counts", 0, AV_OPT_SEARCH_CHILDREN);
        if (ret >= 0)
            ret = av_opt_set_int_list(sink, "sample_rates", sampleRates, -1, AV_OPT_SEARCH_CHILDREN);
    }
    if (ret >= 0)
        ret = configureFiltergraph(is->agraph, afilters, src, sink);
    if (ret < 0) {
        avfilter_graph_free(&is->agraph);
        return ret;
    }
    is->in_audio_filter = src;
    is->out_audio_filter = sink;
    return 0;
}

// ---- pictures -------------------------------------------------------------

// Bytes of the visible part of plane p's rows.
int visibleWidth(int width, int plane)
{
    // Width 1919 gives 1919 bytes for luma and 960 for each chroma plane.
    return plane == 0 ? width : (width + 1) / 2;
}

// Copies a filtered frame into the next free overlay slot of pictq and publishes it. A slot whose
// overlay is missing or of another size is reallocated through the host's alloc callback or
// play_alloc_picture. The thread then waits until the slot is marked allocated. Returns -1 when no
// slot is available or the video queue is aborted, else 0.
int queuePicture(VideoState *is, AVFrame *src, double pts, double duration, int64_t pos, int serial)
{
    PlayFrame *vp = play_frame_queue_peek_writable(&is->pictq);
    if (!vp)
        return -1;
    vp->sar = src->sample_aspect_ratio;

    if (!vp->bmp || !vp->allocated || vp->width != src->width || vp->height != src->height) {
        vp->allocated = 0;
        vp->width = src->width;
        vp->height = src->height;
        if (is->alloc_cb.fn)
            is->alloc_cb.fn(is->alloc_cb.opaque);
        else
            play_alloc_picture(is);
        SDL_LockMutex(is->pictq.mutex);
        // play_alloc_picture aborts videoq on failure and marks and signals the slot in either
        // case, so this wait ends both ways.
        while (!vp->allocated && !is->videoq.abort_request)
            SDL_CondWait(is->pictq.cond, is->pictq.mutex);
        SDL_UnlockMutex(is->pictq.mutex);
        // An abort takes priority over an allocated slot, and the frame is dropped.
        if (is->videoq.abort_request)
            return -1;
    }

    // A slot still without an overlay after allocation is not filled or pushed.
    if (vp->bmp) {
        PictureOverlay *bmp = vp->bmp;
        av_image_copy(bmp->data, bmp->linesize, const_cast<const uint8_t **>(src->data),
                      src->linesize, AV_PIX_FMT_YUV420P, src->width, src->height);
        // Scalers that read a little past the visible width see the edge pixel again.
        for (int p = 0; p < 3; ++p) {
            const int visible = visibleWidth(bmp->w, p);
            // Pads one byte past the visible width when the row has room. At width 1280 and
            // linesize 1344, luma gets row[1280] = row[1279] and each chroma plane row[640] =
            // row[639].
            if (bmp->linesize[p] <= visible || visible == 0)
                continue;
            // Chroma planes have half as many rows, rounded up.
            const int rows = p == 0 ? bmp->h : (bmp->h + 1) / 2;
            for (int y = 0; y < rows; ++y) {
                uint8_t *row = bmp->data[p] + ptrdiff_t(y) * bmp->linesize[p];
                row[visible] = row[visible - 1];
            }
        }
        vp->pts = pts;
        vp->duration = duration;
        vp->pos = pos;
        vp->serial = serial;
        play_frame_queue_push(&is->pictq);
    }
    return 0;
}

// Decodes one video frame and converts its pts to seconds. Returns -1 when the queue aborts, 0
// when there is no frame or it was dropped early, and 1 with a frame.
int getVideoFrame(VideoState *is, AVFrame *frame)
{
    int got = decodeFrame(is, &is->viddec, frame, nullptr);
    if (got < 0)
        return -1;
    if (got) {
        double dpts = NAN;
        if (frame->pts != AV_NOPTS_VALUE)
            dpts = av_q2d(is->video_st->time_base) * double(frame->pts);
        frame->sample_aspect_ratio = av_guess_sample_aspect_ratio(is->ic, is->video_st, frame);
        const int framedrop = is->opts.framedrop;
        // Early drop, before filtering. It requires the frame to be late against the master even
        // after the last filtering delay, the gap to be under 10 s, the video clock to be on this
        // serial, and more packets to be waiting. With dpts 5.00, master 5.08 and delay 0.01,
        // -0.07 is below zero, so the frame is dropped and counted.
        if ((framedrop > 0 || (framedrop && play_master_sync_type(is) != PLAY_SYNC_VIDEO))
            && frame->pts != AV_NOPTS_VALUE) {
            const double diff = dpts - play_master_clock(is);
            if (!std::isnan(diff) && std::fabs(diff) < kPlayNoSyncThreshold
                && diff + is->frame_last_filter_delay < 0 && is->viddec.pkt_serial == is->vidclk.serial
                && is->videoq.nb_packets) {
                ++is->frame_drops_early;
                av_frame_unref(frame);
                got = 0;
            }
        }
    }
    return got;
}

// Video decoder thread. It decodes, rebuilds the filter graph whenever the frame size, pixel
// format, serial or selected filter changes, and queues each filtered picture. It ends on abort,
// on a graph failure, or when a picture cannot be queued, then frees its graph and frame.
int videoThread(void *arg)
{
    auto *is = static_cast<VideoState *>(arg);
    AVFrame *frame = av_frame_alloc();
    AVRational frameRate = av_guess_frame_rate(is->ic, is->video_st, nullptr);
    AVFilterGraph *graph = nullptr;
    AVFilterContext *filtIn = nullptr;
    AVFilterContext *filtOut = nullptr;
    int lastW = 0;
    int lastH = 0;
    // -2 matches no frame's format, so the first frame always builds a graph.
    int lastFormat = -2;
    int lastSerial = -1;
    int lastVfilterIdx = 0;
    if (!frame)
        return AVERROR(ENOMEM);

    for (;;) {
        int ret = getVideoFrame(is, frame);
        if (ret < 0)
            break;
        if (!ret)
            continue;

        const int vfilterIdx = is->vfilter_idx;
        if (lastW != frame->width || lastH != frame->height || lastFormat != frame->format
            || lastSerial != is->viddec.pkt_serial || lastVfilterIdx != vfilterIdx) {
            const char *lastName = av_get_pix_fmt_name(AVPixelFormat(lastFormat));
            const char *name = av_get_pix_fmt_name(AVPixelFormat(frame->format));
            av_log(nullptr, AV_LOG_DEBUG,
                   "Video frame changed from size:%dx%d format:%s serial:%d to size:%dx%d format:%s serial:%d\n",
                   lastW, lastH, lastName ? lastName : "none", lastSerial, frame->width,
                   frame->height, name ? name : "none", is->viddec.pkt_serial);
            avfilter_graph_free(&graph);
            graph = avfilter_graph_alloc();
            if (!graph) {
                av_frame_unref(frame);
                break;
            }
            SDL_LockMutex(is->vfilter_mutex);
            // The list is read under vfilter_mutex because the control side can change it. An
            // index past the end means no user filters.
            const std::string text = size_t(vfilterIdx) < is->vfilters_list.size()
                                         ? is->vfilters_list[size_t(vfilterIdx)]
                                         : std::string();
            SDL_UnlockMutex(is->vfilter_mutex);
            // A graph that cannot be built stops playback: the host receives PLAY_STOP_FILTER and
            // the thread ends.
            if (configureVideoFilters(graph, is, text.empty() ? nullptr : text.c_str(), frame) < 0) {
                if (is->stop_cb.fn)
                    is->stop_cb.fn(is->stop_cb.opaque, PLAY_STOP_FILTER);
                av_frame_unref(frame);
                break;
            }
            filtIn = is->in_video_filter;
            filtOut = is->out_video_filter;
            lastW = frame->width;
            lastH = frame->height;
            lastFormat = frame->format;
            lastSerial = is->viddec.pkt_serial;
            lastVfilterIdx = vfilterIdx;
            // The sink's rate, after any filters that change it, sets each picture's duration.
            frameRate = av_buffersink_get_frame_rate(filtOut);
        }

        ret = av_buffersrc_add_frame(filtIn, frame);
        if (ret < 0)
            break;
        while (ret >= 0) {
            const double returned = av_gettime_relative() / 1000000.0;
            // Drains every buffered output. EAGAIN or another error ends the round without ending
            // the thread, and EOF marks the decoder finished for this serial.
            ret = av_buffersink_get_frame_flags(filtOut, frame, 0);
            if (ret < 0) {
                if (ret == AVERROR_EOF)
                    is->viddec.finished = is->viddec.pkt_serial;
                ret = 0;
                break;
            }
            // Time spent fetching this frame from the graph; getVideoFrame adds it to the clock
            // difference when judging early drops. Values over 1 s are reset to 0.
            is->frame_last_filter_delay = av_gettime_relative() / 1000000.0 - returned;
            if (std::fabs(is->frame_last_filter_delay) > kPlayNoSyncThreshold / 10.0)
                is->frame_last_filter_delay = 0;
            const AVRational tb = av_buffersink_get_time_base(filtOut);
            // Duration from the rate: 25/1 gives 0.04 s, and an unknown rate gives 0.
            const double duration = (frameRate.num && frameRate.den)
                                        ? av_q2d(AVRational {frameRate.den, frameRate.num})
                                        : 0;
            const double pts = frame->pts == AV_NOPTS_VALUE ? NAN : double(frame->pts) * av_q2d(tb);
            ret = queuePicture(is, frame, pts, duration, frame->pkt_pos, is->viddec.pkt_serial);
            av_frame_unref(frame);
            // Draining stops once a seek changes the queue's serial; the serial change also makes
            // the next frame rebuild and so free the graph.
            if (is->videoq.serial != is->viddec.pkt_serial)
                break;
        }
        if (ret < 0)
            break;
    }
    avfilter_graph_free(&graph);
    av_frame_free(&frame);
    return 0;
}

// True when the frame's sample format, rate or channel layout differs from a.
bool audioFormatsDiffer(const PlayAudioParams &a, const AVFrame *frame)
{
    return a.fmt != frame->format || a.freq != frame->sample_rate
           || av_channel_layout_compare(&a.ch_layout, &frame->ch_layout) != 0;
}

// Audio decoder thread, run at raised priority. It decodes, rebuilds the audio graph on any change
// of input format or serial, and moves each filtered frame into sampq with its pts and duration in
// seconds.
int audioThread(void *arg)
{
    auto *is = static_cast<VideoState *>(arg);
    SDL_SetThreadPriority(SDL_THREAD_PRIORITY_HIGH);
    AVFrame *frame = av_frame_alloc();
    if (!frame)
        return AVERROR(ENOMEM);
    int lastSerial = -1;
    int ret = 0;
    do {
        const int got = decodeFrame(is, &is->auddec, frame, nullptr);
        if (got < 0)
            break;
        // A round without a frame jumps to the loop test, which sees the previous round's ret. The
        // loop continues after EAGAIN (the graph wants input) and EOF, and ends on any other
        // error.
        if (!got)
            continue;
        // Because the serial is tested too, the graph is rebuilt after every seek, dropping
        // samples still buffered for the old position.
        if (audioFormatsDiffer(is->audio_filter_src, frame) || is->auddec.pkt_serial != lastSerial) {
            char from[128];
            char to[128];
            av_channel_layout_describe(&is->audio_filter_src.ch_layout, from, sizeof from);
            av_channel_layout_describe(&frame->ch_layout, to, sizeof to);
            const char *fromFmt = av_get_sample_fmt_name(is->audio_filter_src.fmt);
            const char *toFmt = av_get_sample_fmt_name(AVSampleFormat(frame->format));
            av_log(nullptr, AV_LOG_DEBUG,
                   "Audio frame changed from rate:%d ch:%d fmt:%s layout:%s serial:%d to rate:%d ch:%d fmt:%s layout:%s serial:%d\n",
                   is->audio_filter_src.freq, is->audio_filter_src.ch_layout.nb_channels,
                   fromFmt ? fromFmt : "none", from, lastSerial, frame->sample_rate,
                   frame->ch_layout.nb_channels, toFmt ? toFmt : "none", to, is->auddec.pkt_serial);
            // The new source parameters are recorded before configureAudioFilters reads them.
            is->audio_filter_src.fmt = AVSampleFormat(frame->format);
            av_channel_layout_uninit(&is->audio_filter_src.ch_layout);
            if (av_channel_layout_copy(&is->audio_filter_src.ch_layout, &frame->ch_layout) < 0)
                break;
            is->audio_filter_src.freq = frame->sample_rate;
            lastSerial = is->auddec.pkt_serial;
            // true pins the output to audio_tgt's layout and rate, fixed when the device was
            // opened.
            if (configureAudioFilters(is, is->opts.afilters.empty() ? nullptr : is->opts.afilters.c_str(),
                                      true) < 0)
                break;
        }
        if ((ret = av_buffersrc_add_frame(is->in_audio_filter, frame)) < 0)
            break;
        while ((ret = av_buffersink_get_frame_flags(is->out_audio_filter, frame, 0)) >= 0) {
            const AVRational tb = av_buffersink_get_time_base(is->out_audio_filter);
            PlayFrame *af = play_frame_queue_peek_writable(&is->sampq);
            if (!af) {
                ret = -1;
                break;
            }
            af->pts = frame->pts == AV_NOPTS_VALUE ? NAN : double(frame->pts) * av_q2d(tb);
            af->pos = frame->pkt_pos;
            af->serial = is->auddec.pkt_serial;
            // Duration from the sample count: 1024 samples at 48000 Hz is about 0.0213 s.
            af->duration = av_q2d(AVRational {frame->nb_samples, frame->sample_rate});
            // The frame's buffers move to the slot, leaving frame blank for the next receive.
            av_frame_move_ref(af->frame, frame);
            play_frame_queue_push(&is->sampq);
            if (is->audioq.serial != is->auddec.pkt_serial)
                break;
        }
        // -1 here comes only from a missing slot.
        if (ret == -1)
            break;
        if (ret == AVERROR_EOF)
            is->auddec.finished = is->auddec.pkt_serial;
    } while (ret >= 0 || ret == AVERROR(EAGAIN) || ret == AVERROR_EOF);
    av_frame_free(&frame);
    return 0;
}

// Subtitle decoder thread. It claims a slot first, decodes straight into its AVSubtitle, and
// publishes only bitmap subtitles. It returns when no slot is available or the queue aborts.
int subtitleThread(void *arg)
{
    auto *is = static_cast<VideoState *>(arg);
    for (;;) {
        PlayFrame *sp = play_frame_queue_peek_writable(&is->subpq);
        if (!sp)
            return 0;
        const int got = decodeFrame(is, &is->subdec, nullptr, &sp->sub);
        if (got < 0)
            break;
        // Format 0 is the bitmap kind; other subtitles are freed and their slot is reused.
        if (got && sp->sub.format == 0) {
            // AVSubtitle pts is in AV_TIME_BASE units, so 12,500,000 gives 12.5 s; an unknown pts
            // becomes 0.
            sp->pts = sp->sub.pts != AV_NOPTS_VALUE ? sp->sub.pts / double(AV_TIME_BASE) : 0;
            sp->serial = is->subdec.pkt_serial;
            // The palette is converted once here so each refresh can blend it directly.
            for (unsigned i = 0; i < sp->sub.num_rects; ++i)
                play_subtitle_palette_to_yuv(sp->sub.rects[i]);
            play_frame_queue_push(&is->subpq);
        } else if (got) {
            avsubtitle_free(&sp->sub);
        }
    }
    return 0;
}

// ---- audio output ---------------------------------------------------------

// Samples asked per callback: the smallest power of two above rate / 30, at least 512.
int callbackSamples(int rate)
{
    // 44100 Hz gives 1470 samples per 1/30 s, av_log2 10, and 2 << 10 = 2048. 8000 Hz gives 266,
    // so 2 << 8 = 512.
    return FFMAX(kPlayAudioMinBufferSize, 2 << av_log2(unsigned(rate / kPlayAudioMaxCallbacksPerSec)));
}

int synchronizeAudio(VideoState *is, int nbSamples)
{
    int wanted = nbSamples;
    if (play_master_sync_type(is) == PLAY_SYNC_AUDIO)
        return wanted;
    const double diff = play_clock_get(&is->audclk) - play_master_clock(is);
    if (!std::isnan(diff) && std::fabs(diff) < kPlayNoSyncThreshold) {
        // cum = diff + coef * cum with coef = 0.01^(1/20) ≈ 0.794, so a measurement weighs 1%
        // after 20 steps; cum * (1 - coef) is the weighted average.
        is->audio_diff_cum = diff + is->audio_diff_avg_coef * is->audio_diff_cum;
        if (is->audio_diff_avg_count < kPlayAudioDiffAvgNb) {
            ++is->audio_diff_avg_count;
        } else {
            const double avgDiff = is->audio_diff_cum * (1.0 - is->audio_diff_avg_coef);
            if (std::fabs(avgDiff) >= is->audio_diff_threshold) {
                wanted = nbSamples + int(diff * is->audio_src.freq);
                const int minSamples = nbSamples * (100 - kPlaySampleCorrectionPercentMax) / 100;
                const int maxSamples = nbSamples * (100 + kPlaySampleCorrectionPercentMax) / 100;
                wanted = av_clip(wanted, minSamples, maxSamples);
            }
        }
    } else {
        // A difference that is NaN or 10 s or more restarts the average.
        is->audio_diff_avg_count = 0;
        is->audio_diff_cum = 0;
    }
    return wanted;
}

// Copies output samples into the wrapping sample_array used by the visualization modes. With the
// index 100 short of the end and 300 samples, 100 go to the end, 200 go to the start, and the
// index ends at 200.
void updateSampleDisplay(VideoState *is, const int16_t *samples, int bytes)
{
    int size = bytes / int(sizeof(int16_t));
    while (size > 0) {
        int len = kPlaySampleArraySize - is->sample_array_index;
        if (len > size)
            len = size;
        std::memcpy(is->sample_array.data() + is->sample_array_index, samples,
                    size_t(len) * sizeof(int16_t));
        samples += len;
        is->sample_array_index += len;
        if (is->sample_array_index >= kPlaySampleArraySize)
            is->sample_array_index = 0;
        size -= len;
    }
}

// Converts the next audio frame into audio_buf; its byte size, or -1.
int audioDecodeFrame(VideoState *is)
{
    // While paused, -1 makes the callback play silence.
    if (is->paused)
        return -1;
    PlayFrame *af = nullptr;
    // Frames from before the latest seek are consumed and skipped.
    do {
        af = play_frame_queue_peek_readable(&is->sampq);
        if (!af)
            return -1;
        play_frame_queue_next(&is->sampq);
    } while (af->serial != is->audioq.serial);

    AVFrame *f = af->frame;
    const int dataSize = av_samples_get_buffer_size(nullptr, f->ch_layout.nb_channels, f->nb_samples,
                                                    AVSampleFormat(f->format), 1);
    const int wanted = synchronizeAudio(is, f->nb_samples);

    // audio_src describes the input the current resampler was built for; at opening it equals the
    // device format, so matching frames pass unconverted. A new resampler is made when the frame
    // differs from it, or when a sample count change is wanted and no resampler exists.
    if (audioFormatsDiffer(is->audio_src, f) || (wanted != f->nb_samples && !is->swr_ctx)) {
        swr_free(&is->swr_ctx);
        swr_alloc_set_opts2(&is->swr_ctx, &is->audio_tgt.ch_layout, is->audio_tgt.fmt,
                            is->audio_tgt.freq, &f->ch_layout, AVSampleFormat(f->format),
                            f->sample_rate, 0, nullptr);
        if (!is->swr_ctx || swr_init(is->swr_ctx) < 0) {
            av_log(nullptr, AV_LOG_ERROR,
                   "Cannot create sample rate converter for conversion of %d Hz %s %d channels to %d Hz %s %d channels!\n",
                   f->sample_rate, av_get_sample_fmt_name(AVSampleFormat(f->format)),
                   f->ch_layout.nb_channels, is->audio_tgt.freq,
                   av_get_sample_fmt_name(is->audio_tgt.fmt), is->audio_tgt.ch_layout.nb_channels);
            swr_free(&is->swr_ctx);
            return -1;
        }
        av_channel_layout_uninit(&is->audio_src.ch_layout);
        if (av_channel_layout_copy(&is->audio_src.ch_layout, &f->ch_layout) < 0)
            return -1;
        is->audio_src.freq = f->sample_rate;
        is->audio_src.fmt = AVSampleFormat(f->format);
    }

    int resampledSize = 0;
    if (is->swr_ctx) {
        const auto **in = const_cast<const uint8_t **>(f->extended_data);
        // Room for the wanted samples at the device rate plus 256: 1024 samples from 44100 to
        // 48000 gives 1114 + 256 = 1370.
        const int outCount = int(int64_t(wanted) * is->audio_tgt.freq / f->sample_rate + 256);
        const int outSize = av_samples_get_buffer_size(nullptr, is->audio_tgt.ch_layout.nb_channels,
                                                       outCount, is->audio_tgt.fmt, 0);
        if (outSize < 0) {
            av_log(nullptr, AV_LOG_ERROR, "av_samples_get_buffer_size() failed\n");
            return -1;
        }
        // Compensation is given in device samples: the number of extra samples, and the span over
        // which to spread them.
        if (wanted != f->nb_samples
            && swr_set_compensation(is->swr_ctx,
                                    (wanted - f->nb_samples) * is->audio_tgt.freq / f->sample_rate,
                                    wanted * is->audio_tgt.freq / f->sample_rate) < 0) {
            av_log(nullptr, AV_LOG_ERROR, "swr_set_compensation() failed\n");
            return -1;
        }
        av_fast_malloc(&is->audio_buf1, &is->audio_buf1_size, size_t(outSize));
        if (!is->audio_buf1)
            return AVERROR(ENOMEM);
        const int len2 = swr_convert(is->swr_ctx, &is->audio_buf1, outCount, in, f->nb_samples);
        if (len2 < 0) {
            av_log(nullptr, AV_LOG_ERROR, "swr_convert() failed\n");
            return -1;
        }
        // A full output buffer means samples may remain inside the resampler; swr_init resets it,
        // and a failed reset drops it.
        if (len2 == outCount) {
            av_log(nullptr, AV_LOG_WARNING, "audio buffer is probably too small\n");
            if (swr_init(is->swr_ctx) < 0)
                swr_free(&is->swr_ctx);
        }
        is->audio_buf = is->audio_buf1;
        // Bytes produced are converted samples × channels × bytes per sample.
        resampledSize = len2 * is->audio_tgt.ch_layout.nb_channels
                        * av_get_bytes_per_sample(is->audio_tgt.fmt);
    } else {
        // Without conversion, the frame's own data is played.
        is->audio_buf = f->data[0];
        resampledSize = dataSize;
    }

    // The clock is the time at the end of this frame: pts 10.0 plus 1024 / 48000 gives about
    // 10.0213.
    is->audio_clock = std::isnan(af->pts) ? NAN : af->pts + double(f->nb_samples) / f->sample_rate;
    is->audio_clock_serial = af->serial;
    return resampledSize;
}

// SDL's callback on its audio thread. It fills len bytes from audio_buf, decoding the next frame
// whenever the current one is used up, and then sets the audio clock.
void audioCallback(void *opaque, Uint8 *stream, int len)
{
    auto *is = static_cast<VideoState *>(opaque);
    is->audio_callback_time = av_gettime_relative();
    is->audio_callback_bytes = len;
    while (len > 0) {
        if (is->audio_buf_index >= int(is->audio_buf_size)) {
            const int size = audioDecodeFrame(is);
            if (size < 0) {
                // Silence for this turn.
                is->audio_buf = nullptr;
                // Silence is 512 bytes rounded down to whole sample frames, e.g. 512 for 4-byte
                // stereo frames.
                is->audio_buf_size = unsigned(kPlayAudioMinBufferSize / is->audio_tgt.frame_size
                                              * is->audio_tgt.frame_size);
            } else {
                if (is->show_mode != PLAY_SHOW_VIDEO)
                    updateSampleDisplay(is, reinterpret_cast<const int16_t *>(is->audio_buf), size);
                is->audio_buf_size = unsigned(size);
            }
            is->audio_buf_index = 0;
        }
        int len1 = int(is->audio_buf_size) - is->audio_buf_index;
        if (len1 > len)
            len1 = len;
        // The stream is cleared first because SDL_MixAudioFormat mixes into it instead of
        // overwriting; the mix applies the process-wide volume.
        std::memset(stream, 0, size_t(len1));
        if (is->audio_buf)
            SDL_MixAudioFormat(stream, is->audio_buf + is->audio_buf_index, AUDIO_S16SYS,
                               Uint32(len1), play_mix_volume());
        len -= len1;
        stream += len1;
        is->audio_buf_index += len1;
    }
    // Bytes decoded but not yet handed to SDL.
    is->audio_write_buf_size = int(is->audio_buf_size) - is->audio_buf_index;
    if (!std::isnan(is->audio_clock)) {
        // The audio clock is the end of decoded data minus what is not yet heard: two hardware
        // buffers plus the leftover, timed at the callback's start. With an 8192-byte buffer, 2048
        // bytes left and 192000 bytes/s, that subtracts 18432 / 192000 = 0.096 s.
        play_clock_set_at(&is->audclk,
                          is->audio_clock
                              - double(2 * is->audio_hw_buf_size + is->audio_write_buf_size)
                                    / is->audio_tgt.bytes_per_sec,
                          is->audio_clock_serial, is->audio_callback_time / 1000000.0);
        play_clock_sync_to_slave(&is->extclk, &is->audclk);
    }
}

// Opens the process's audio output; the device's buffer size in bytes, or -1.
int audioOpen(VideoState *is, AVChannelLayout *wantedLayout, int wantedRate, PlayAudioParams *hw)
{
    static const int nextChannels[] = {0, 0, 1, 6, 2, 6, 4, 6};
    static const int nextRates[] = {0, 44100, 48000, 96000, 192000};
    int nextRateIdx = FF_ARRAY_ELEMS(nextRates) - 1;
    int wantedChannels = wantedLayout->nb_channels;
    // SDL_AUDIO_CHANNELS overrides the wanted channel count.
    if (const char *env = SDL_getenv("SDL_AUDIO_CHANNELS")) {
        wantedChannels = std::atoi(env);
        av_channel_layout_uninit(wantedLayout);
        av_channel_layout_default(wantedLayout, wantedChannels);
    }
    // A layout not in native order is replaced by the default layout for its channel count.
    if (wantedLayout->order != AV_CHANNEL_ORDER_NATIVE) {
        av_channel_layout_uninit(wantedLayout);
        av_channel_layout_default(wantedLayout, wantedChannels);
    }
    wantedChannels = wantedLayout->nb_channels;

    SDL_AudioSpec wanted {};
    SDL_AudioSpec spec {};
    wanted.channels = Uint8(wantedChannels);
    wanted.freq = wantedRate;
    if (wanted.freq <= 0 || wantedChannels <= 0) {
        av_log(nullptr, AV_LOG_ERROR, "Invalid sample rate or channel count!\n");
        return -1;
    }
    // Picks the highest fallback rate below the wanted one. For 96000 the index stops at 48000;
    // for 44100 it stops at 0, leaving no rate fallback.
    while (nextRateIdx && nextRates[nextRateIdx] >= wanted.freq)
        --nextRateIdx;
    wanted.format = AUDIO_S16SYS;
    wanted.silence = 0;
    wanted.samples = Uint16(callbackSamples(wanted.freq));
    wanted.callback = audioCallback;
    wanted.userdata = is;
    // The one audio output of the process: a second player is refused here.
    while (SDL_OpenAudio(&wanted, &spec) < 0) {
        av_log(nullptr, AV_LOG_WARNING, "SDL_OpenAudio (%d channels, %d Hz): %s\n", wanted.channels,
               wanted.freq, SDL_GetError());
        // After a failure the channel count walks the table 6, 4, 2, 1, and counts above 7 use
        // entry 7. When it reaches 0, the next lower rate is tried with the original count, and
        // rate 0 ends the search.
        wanted.channels = Uint8(nextChannels[FFMIN(7, int(wanted.channels))]);
        if (!wanted.channels) {
            wanted.freq = nextRates[nextRateIdx--];
            wanted.channels = Uint8(wantedChannels);
            if (!wanted.freq) {
                av_log(nullptr, AV_LOG_ERROR, "No more combinations to try, audio open failed\n");
                return -1;
            }
        }
        av_channel_layout_uninit(wantedLayout);
        av_channel_layout_default(wantedLayout, wanted.channels);
    }
    is->audio_device_open = true;
    // Only signed 16-bit native-order output is accepted, matching what the filter sink produces.
    if (spec.format != AUDIO_S16SYS) {
        av_log(nullptr, AV_LOG_ERROR, "SDL advised audio format %d is not supported!\n", spec.format);
        return -1;
    }
    // The device may grant another channel count. The layout then follows it, provided that count
    // has a native default layout.
    if (spec.channels != wanted.channels) {
        av_channel_layout_uninit(wantedLayout);
        av_channel_layout_default(wantedLayout, spec.channels);
        if (wantedLayout->order != AV_CHANNEL_ORDER_NATIVE) {
            av_log(nullptr, AV_LOG_ERROR, "SDL advised channel count %d is not supported!\n",
                   spec.channels);
            return -1;
        }
    }
    hw->fmt = AV_SAMPLE_FMT_S16;
    hw->freq = spec.freq;
    av_channel_layout_uninit(&hw->ch_layout);
    if (av_channel_layout_copy(&hw->ch_layout, wantedLayout) < 0)
        return -1;
    // frame_size is bytes per sample frame and bytes_per_sec the bytes for one second: stereo at
    // 48000 Hz gives 4 and 192000.
    hw->frame_size = av_samples_get_buffer_size(nullptr, hw->ch_layout.nb_channels, 1, hw->fmt, 1);
    hw->bytes_per_sec = av_samples_get_buffer_size(nullptr, hw->ch_layout.nb_channels, hw->freq,
                                                   hw->fmt, 1);
    if (hw->bytes_per_sec <= 0 || hw->frame_size <= 0) {
        av_log(nullptr, AV_LOG_ERROR, "av_samples_get_buffer_size failed\n");
        return -1;
    }
    // spec.size is the device buffer in bytes, which openAudio stores as audio_hw_buf_size.
    return int(spec.size);
}

// Closes the process's audio device only if this player opened it.
void closeAudioDevice(VideoState *is)
{
    if (is->audio_device_open) {
        SDL_CloseAudio();
        is->audio_device_open = false;
    }
}

// Opens audio for a stream. It builds the graph unforced to learn its output rate and layout, and
// opens the device with them. It then sets the conversion and sync state, starts the decoder
// thread, and unpauses the device so callbacks begin.
int openAudio(VideoState *is, AVCodecContext *avctx, int streamIndex)
{
    AVFormatContext *ic = is->ic;
    is->audio_filter_src.freq = avctx->sample_rate;
    av_channel_layout_uninit(&is->audio_filter_src.ch_layout);
    // A layout that does not match the channel count is dropped.
    if (avctx->ch_layout.order != AV_CHANNEL_ORDER_UNSPEC
        && av_channel_layout_check(&avctx->ch_layout))
        av_channel_layout_copy(&is->audio_filter_src.ch_layout, &avctx->ch_layout);
    else
        av_channel_layout_default(&is->audio_filter_src.ch_layout, avctx->ch_layout.nb_channels);
    is->audio_filter_src.fmt = avctx->sample_fmt;
    int ret = configureAudioFilters(is, is->opts.afilters.empty() ? nullptr : is->opts.afilters.c_str(),
                                    false);
    if (ret < 0)
        return ret;
    AVFilterContext *sink = is->out_audio_filter;
    const int sampleRate = av_buffersink_get_sample_rate(sink);
    AVChannelLayout layout {};
    ret = av_buffersink_get_ch_layout(sink, &layout);
    if (ret >= 0)
        ret = audioOpen(is, &layout, sampleRate, &is->audio_tgt);
    av_channel_layout_uninit(&layout);
    if (ret < 0) {
        // A failed open closes the device if it was opened and drops the graph.
        closeAudioDevice(is);
        avfilter_graph_free(&is->agraph);
        return ret;
    }
    is->audio_hw_buf_size = ret;
    // audio_src starts as the device format, so frames already in it play without a resampler.
    is->audio_src.freq = is->audio_tgt.freq;
    is->audio_src.fmt = is->audio_tgt.fmt;
    av_channel_layout_uninit(&is->audio_src.ch_layout);
    av_channel_layout_copy(&is->audio_src.ch_layout, &is->audio_tgt.ch_layout);
    is->audio_src.frame_size = is->audio_tgt.frame_size;
    is->audio_src.bytes_per_sec = is->audio_tgt.bytes_per_sec;
    is->audio_buf_size = 0;
    is->audio_buf_index = 0;
    is->audio_diff_avg_coef = std::exp(std::log(0.01) / kPlayAudioDiffAvgNb);
    is->audio_diff_avg_count = 0;
    // The correction threshold is one hardware buffer in seconds, e.g. 8192 / 192000 ≈ 0.043.
    is->audio_diff_threshold = double(is->audio_hw_buf_size) / is->audio_tgt.bytes_per_sec;
    is->sample_array.assign(kPlaySampleArraySize, 0);

    is->audio_stream = streamIndex;
    is->audio_st = ic->streams[streamIndex];
    if ((ret = decoderInit(is, &is->auddec, avctx, &is->audioq)) < 0)
        return ret;
    // For inputs that cannot seek by search or by bytes and have no seek function, predicted audio
    // timestamps start from the stream's start time.
    if ((ic->iformat->flags & (AVFMT_NOBINSEARCH | AVFMT_NOGENSEARCH | AVFMT_NO_BYTE_SEEK))
        && !ic->iformat->read_seek) {
        is->auddec.start_pts = is->audio_st->start_time;
        is->auddec.start_pts_tb = is->audio_st->time_base;
    }
    if ((ret = decoderStart(&is->auddec, audioThread, "audio_thread", is)) < 0)
        return ret;
    // The device is unpaused only after the decoder thread is running.
    SDL_PauseAudio(0);
    return 0;
}

} // namespace playstream
} // namespace

void play_subtitle_palette_to_yuv(AVSubtitleRect *rect)
{
    if (rect->type != SUBTITLE_BITMAP || !rect->data[1])
        return;
    auto *pal = reinterpret_cast<uint32_t *>(rect->data[1]);
    for (int i = 0; i < rect->nb_colors; ++i) {
        const int r = int((pal[i] >> 16) & 0xff);
        const int g = int((pal[i] >> 8) & 0xff);
        const int b = int(pal[i] & 0xff);
        const int y = (263 * r + 516 * g + 100 * b + 16896) >> 10;
        const int u = ((450 * b - 152 * r - 298 * g + 511) >> 10) + 128;
        const int v = ((450 * r - 377 * g - 73 * b + 511) >> 10) + 128;
        pal[i] = (pal[i] & 0xff000000u) | uint32_t(av_clip_uint8(y)) << 16
                 | uint32_t(av_clip_uint8(u)) << 8 | uint32_t(av_clip_uint8(v));
    }
}

// Opens the decoder for one stream and starts its thread, returning 0 or a negative error. On
// failure the codec context is freed unless a decoder record took it, and the video or subtitle
// stream fields are cleared.
int play_stream_component_open(VideoState *is, int streamIndex)
{
    AVFormatContext *ic = is->ic;
    if (streamIndex < 0 || streamIndex >= int(ic->nb_streams))
        return -1;
    AVCodecContext *avctx = avcodec_alloc_context3(nullptr);
    if (!avctx)
        return AVERROR(ENOMEM);
    AVDictionary *opts = nullptr;
    int ret = avcodec_parameters_to_context(avctx, ic->streams[streamIndex]->codecpar);
    if (ret < 0)
        goto fail;
    // The packet time base lets decodeFrame rescale audio pts.
    avctx->pkt_timebase = ic->streams[streamIndex]->time_base;

    {
        const AVCodec *codec = avcodec_find_decoder(avctx->codec_id);
        const std::string *forced = nullptr;
        switch (avctx->codec_type) {
        case AVMEDIA_TYPE_AUDIO: is->last_audio_stream = streamIndex; forced = &is->opts.audio_codec_name; break;
        case AVMEDIA_TYPE_SUBTITLE: is->last_subtitle_stream = streamIndex; forced = &is->opts.subtitle_codec_name; break;
        case AVMEDIA_TYPE_VIDEO: is->last_video_stream = streamIndex; forced = &is->opts.video_codec_name; break;
        default: break;
        }
        // A decoder named in the options for this media type replaces the one found by codec id.
        if (forced && !forced->empty())
            codec = avcodec_find_decoder_by_name(forced->c_str());
        if (!codec) {
            if (forced && !forced->empty())
                av_log(nullptr, AV_LOG_WARNING, "No codec could be found with name '%s'\n", forced->c_str());
            else
                av_log(nullptr, AV_LOG_WARNING, "No codec could be found with id %d\n", int(avctx->codec_id));
            ret = AVERROR(EINVAL);
            goto fail;
        }
        avctx->codec_id = codec->id;
        int lowres = is->opts.lowres;
        // lowres is capped at what the decoder supports.
        if (lowres > codec->max_lowres) {
            av_log(avctx, AV_LOG_WARNING, "The maximum value for lowres supported by the decoder is %d\n",
                   codec->max_lowres);
            lowres = codec->max_lowres;
        }
        avctx->lowres = lowres;
        if (is->opts.fast)
            avctx->flags2 |= AV_CODEC_FLAG2_FAST;

        ret = play_filter_codec_opts(is->ctx.codec_opts, avctx->codec_id, ic, ic->streams[streamIndex],
                                     codec, &opts);
        if (ret < 0)
            goto fail;
        // threads defaults to "auto" unless it is given.
        if (!av_dict_get(opts, "threads", nullptr, 0))
            av_dict_set(&opts, "threads", "auto", 0);
        if (lowres)
            av_dict_set_int(&opts, "lowres", lowres, 0);
        if ((ret = avcodec_open2(avctx, codec, &opts)) < 0)
            goto fail;
        // avcodec_open2 removes the options it used, so any entry left names an unknown option and
        // fails the open.
        if (const AVDictionaryEntry *t = av_dict_get(opts, "", nullptr, AV_DICT_IGNORE_SUFFIX)) {
            av_log(nullptr, AV_LOG_ERROR, "Option %s not found.\n", t->key);
            ret = AVERROR_OPTION_NOT_FOUND;
            goto fail;
        }
    }

    is->eof = 0;
    // The demuxer begins passing this stream's packets.
    ic->streams[streamIndex]->discard = AVDISCARD_DEFAULT;
    switch (avctx->codec_type) {
    case AVMEDIA_TYPE_AUDIO:
        ret = playstream::openAudio(is, avctx, streamIndex);
        if (ret < 0) {
            // openAudio may have handed avctx to auddec. Destroying the decoder then frees it, and
            // avctx is cleared so the fail path does not free it a second time.
            if (is->auddec.avctx == avctx) {   // the decoder took it over
                is->audio_stream = -1;
                is->audio_st = nullptr;
                playstream::decoderDestroy(&is->auddec);
                avctx = nullptr;
            }
            goto fail;
        }
        break;
    case AVMEDIA_TYPE_VIDEO:
        is->video_stream = streamIndex;
        is->video_st = ic->streams[streamIndex];
        if ((ret = playstream::decoderInit(is, &is->viddec, avctx, &is->videoq)) < 0)
            goto fail;
        if ((ret = playstream::decoderStart(&is->viddec, playstream::videoThread, "video_thread", is)) < 0)
            goto out;
        is->queue_attachments_req = 1;
        break;
    case AVMEDIA_TYPE_SUBTITLE:
        is->subtitle_stream = streamIndex;
        is->subtitle_st = ic->streams[streamIndex];
        if ((ret = playstream::decoderInit(is, &is->subdec, avctx, &is->subtitleq)) < 0)
            goto fail;
        if ((ret = playstream::decoderStart(&is->subdec, playstream::subtitleThread, "subtitle_thread", is)) < 0)
            goto out;
        break;
    default:
        break;
    }
    goto out;

fail:
    avcodec_free_context(&avctx);
    if (is->video_stream == streamIndex && !is->viddec.avctx) {
        is->video_stream = -1;
        is->video_st = nullptr;
    }
    if (is->subtitle_stream == streamIndex && !is->subdec.avctx) {
        is->subtitle_stream = -1;
        is->subtitle_st = nullptr;
    }
    // A failure reached with a non-negative code still returns -1.
    if (ret >= 0)
        ret = -1;
out:
    av_dict_free(&opts);
    return ret;
}

// Stops and frees one stream's decoder and resources, then makes the demuxer discard its packets
// and clears the stream fields. Does nothing without an input or with an index outside it.
void play_stream_component_close(VideoState *is, int streamIndex)
{
    AVFormatContext *ic = is->ic;
    if (!ic || streamIndex < 0 || streamIndex >= int(ic->nb_streams))
        return;
    const AVCodecParameters *codecpar = ic->streams[streamIndex]->codecpar;
    switch (codecpar->codec_type) {
    case AVMEDIA_TYPE_AUDIO:
        // The decoder thread is stopped and the device closed before the buffers, resampler and
        // graph that the callback reads are freed.
        playstream::decoderAbort(&is->auddec, &is->sampq);
        playstream::closeAudioDevice(is);
        playstream::decoderDestroy(&is->auddec);
        swr_free(&is->swr_ctx);
        av_freep(&is->audio_buf1);
        is->audio_buf1_size = 0;
        is->audio_buf = nullptr;
        avfilter_graph_free(&is->agraph);
        av_channel_layout_uninit(&is->audio_src.ch_layout);
        av_channel_layout_uninit(&is->audio_tgt.ch_layout);
        av_channel_layout_uninit(&is->audio_filter_src.ch_layout);
        break;
    case AVMEDIA_TYPE_VIDEO:
        playstream::decoderAbort(&is->viddec, &is->pictq);
        playstream::decoderDestroy(&is->viddec);
        break;
    case AVMEDIA_TYPE_SUBTITLE:
        playstream::decoderAbort(&is->subdec, &is->subpq);
        playstream::decoderDestroy(&is->subdec);
        break;
    default:
        break;
    }
    ic->streams[streamIndex]->discard = AVDISCARD_ALL;
    switch (codecpar->codec_type) {
    case AVMEDIA_TYPE_AUDIO: is->audio_st = nullptr; is->audio_stream = -1; break;
    case AVMEDIA_TYPE_VIDEO: is->video_st = nullptr; is->video_stream = -1; break;
    case AVMEDIA_TYPE_SUBTITLE: is->subtitle_st = nullptr; is->subtitle_stream = -1; break;
    default: break;
    }
}

// Replaces the overlay of pictq's write slot with one of the slot's size, recording that size as
// the default and as the player's size. On success or failure it marks the slot allocated and
// signals pictq.cond, which ends the wait in queuePicture.
int play_alloc_picture(VideoState *is)
{
    if (!is)
        return -1;
    PlayFrame *vp = &is->pictq.queue[is->pictq.windex];
    play_overlay_free(vp->bmp);
    vp->bmp = nullptr;
    // A zero width keeps the earlier defaults.
    if (vp->width) {
        is->opts.default_width = vp->width;
        is->opts.default_height = vp->height;
    }
    is->width = is->opts.default_width;
    is->height = is->opts.default_height;
    vp->bmp = play_overlay_create(vp->width, vp->height);
    // The overlay must hold the full width in each row and place the first chroma plane after all
    // luma rows; otherwise the size is reported as unsupported.
    if (!vp->bmp || vp->bmp->linesize[0] < vp->width
        || vp->bmp->data[1] - vp->bmp->data[0] < ptrdiff_t(vp->bmp->linesize[0]) * vp->height) {
        av_log(nullptr, AV_LOG_FATAL,
               "Error: the video system does not support an image\n"
               "size of %dx%d pixels. Try using -lowres or -vf \"scale=w:h\"\n"
               "to reduce the image size.\n",
               vp->width, vp->height);
        play_overlay_free(vp->bmp);
        vp->bmp = nullptr;
        // On failure the host receives PLAY_STOP_ALLOC and the video queue is aborted, so
        // queuePicture returns -1 after its wait.
        if (is->stop_cb.fn)
            is->stop_cb.fn(is->stop_cb.opaque, PLAY_STOP_ALLOC);
        play_packet_queue_abort(&is->videoq);
        std::printf("alloc_picture fail!\n");
        std::fflush(stdout);
        SDL_LockMutex(is->pictq.mutex);
        vp->allocated = 1;
        SDL_CondSignal(is->pictq.cond);
        SDL_UnlockMutex(is->pictq.mutex);
        return -1;
    }
    SDL_LockMutex(is->pictq.mutex);
    vp->allocated = 1;
    SDL_CondSignal(is->pictq.cond);
    SDL_UnlockMutex(is->pictq.mutex);
    return 0;
}
