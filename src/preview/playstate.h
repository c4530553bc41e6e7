#pragma once
// The records of the in-process player and the operations its threads share:
// packet queues, frame queues, clocks and decoders. Only the player's own
// files and its tests include this header; hosts use playcore.h.

#include "preview/playcore.h"
#include "preview/playoptions.h"

#include <atomic>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include <SDL.h>

constexpr int kPlayIoBufferSize = 2097152;         // custom input buffer
constexpr int kPlayMaxQueueSize = 15 * 1024 * 1024;
constexpr int kPlayMinFrames = 5;
constexpr double kPlayNoSyncThreshold = 10.0;
constexpr double kPlaySyncThresholdMin = 0.04;
constexpr double kPlaySyncThresholdMax = 0.1;
constexpr double kPlayFrameDupThreshold = 0.1;
constexpr int kPlayAudioDiffAvgNb = 20;
constexpr int kPlaySampleCorrectionPercentMax = 10;
constexpr double kPlayExternalClockSpeedMin = 0.900;
constexpr double kPlayExternalClockSpeedMax = 1.010;
constexpr double kPlayExternalClockSpeedStep = 0.001;
constexpr int kPlayExternalClockMinFrames = 2;
constexpr int kPlayExternalClockMaxFrames = 10;
constexpr double kPlayRefreshRate = 0.01;
constexpr int kPlayAudioMinBufferSize = 512;
constexpr int kPlayAudioMaxCallbacksPerSec = 30;
constexpr int kPlaySampleArraySize = 8 * 65536;
constexpr int kPlayVideoPictureQueueSize = 3;
constexpr int kPlaySubPictureQueueSize = 16;
constexpr int kPlaySampleQueueSize = 9;
constexpr int kPlayFrameQueueSize = 16;
constexpr int kPlayFilterTextSize = 124;

enum PlaySyncType { PLAY_SYNC_AUDIO = 0, PLAY_SYNC_VIDEO = 1, PLAY_SYNC_EXTERNAL = 2 };
enum PlayShowMode { PLAY_SHOW_NONE = -1, PLAY_SHOW_VIDEO = 0, PLAY_SHOW_WAVES = 1, PLAY_SHOW_RDFT = 2 };

struct PlayPacketNode {
    AVPacket *pkt = nullptr;   // the flush packet itself for a flush marker
    int serial = 0;
    PlayPacketNode *next = nullptr;
};

struct PlayPacketQueue {
    PlayPacketNode *first = nullptr;
    PlayPacketNode *last = nullptr;
    int nb_packets = 0;
    int size = 0;
    int64_t duration = 0;
    std::atomic<int> abort_request{1};
    std::atomic<int> serial{0};
    SDL_mutex *mutex = nullptr;
    SDL_cond *cond = nullptr;
    AVPacket *flush_pkt = nullptr;   // the owner's flush marker (not owned)
};

struct PlayFrame {
    AVFrame *frame = nullptr;
    AVSubtitle sub {};
    PictureOverlay *bmp = nullptr;
    int serial = 0;
    double pts = 0;
    double duration = 0;
    int64_t pos = 0;
    int width = 0;
    int height = 0;
    int allocated = 0;
    AVRational sar {0, 1};
};

struct PlayFrameQueue {
    PlayFrame queue[kPlayFrameQueueSize];
    int rindex = 0;
    int windex = 0;
    int size = 0;
    int max_size = 0;
    int keep_last = 0;
    int rindex_shown = 0;
    SDL_mutex *mutex = nullptr;
    SDL_cond *cond = nullptr;
    PlayPacketQueue *pktq = nullptr;
};

struct PlayClock {
    double pts = 0;
    double pts_drift = 0;
    double last_updated = 0;
    double speed = 1.0;
    std::atomic<int> serial{0};
    int paused = 0;
    std::atomic<int> *queue_serial = nullptr;   // the external clock's is its own serial
};

struct PlayDecoder {
    AVPacket *pkt = nullptr;
    PlayPacketQueue *queue = nullptr;
    AVCodecContext *avctx = nullptr;
    int pkt_serial = 0;
    int finished = 0;
    int packet_pending = 0;
    SDL_cond *empty_queue_cond = nullptr;
    int64_t start_pts = 0;
    AVRational start_pts_tb {0, 1};
    int64_t next_pts = 0;
    AVRational next_pts_tb {0, 1};
    SDL_Thread *decoder_tid = nullptr;
    AVPacket *flush_pkt = nullptr;   // the state's flush marker (not owned)
};

struct PlayAudioParams {
    int freq = 0;
    AVChannelLayout ch_layout {};
    AVSampleFormat fmt = AV_SAMPLE_FMT_NONE;
    int frame_size = 0;
    int bytes_per_sec = 0;
};

template <typename F>
struct PlayCallback {
    F fn = nullptr;
    void *opaque = nullptr;
};

struct VideoState {
    // Threads
    SDL_Thread *read_tid = nullptr;
    SDL_Thread *refresh_tid = nullptr;
    std::atomic<int> abort_request{0};
    std::atomic<int> refresh_abort{0};
    std::atomic<int> closing{0};

    // Input
    AVFormatContext *ic = nullptr;
    SDL_mutex *ic_mutex = nullptr;   // the input between the read thread's end and the controls
    const AVInputFormat *iformat = nullptr;
    char filename[1024] = {};
    int realtime = 0;
    int eof = 0;
    uint8_t *io_buffer = nullptr;
    AVIOContext *avio_ctx = nullptr;

    // Streams
    int video_stream = -1;
    int audio_stream = -1;
    int subtitle_stream = -1;
    AVStream *video_st = nullptr;
    AVStream *audio_st = nullptr;
    AVStream *subtitle_st = nullptr;
    int last_video_stream = -1;
    int last_audio_stream = -1;
    int last_subtitle_stream = -1;
    double max_frame_duration = 3600.0;

    // Queues
    PlayPacketQueue videoq;
    PlayPacketQueue audioq;
    PlayPacketQueue subtitleq;
    PlayFrameQueue pictq;
    PlayFrameQueue subpq;
    PlayFrameQueue sampq;
    SDL_cond *continue_read_thread = nullptr;

    // Decoders
    PlayDecoder viddec;
    PlayDecoder auddec;
    PlayDecoder subdec;

    // Clocks
    PlayClock audclk;
    PlayClock vidclk;
    PlayClock extclk;
    int av_sync_type = PLAY_SYNC_AUDIO;

    // Pause and seek
    std::atomic<int> paused{0};
    int last_paused = 0;
    int read_pause_return = 0;
    std::atomic<int> step{0};
    std::atomic<int> seek_req{0};
    int seek_flags = 0;
    int64_t seek_pos = 0;
    int64_t seek_rel = 0;
    std::atomic<int> force_refresh{0};
    std::atomic<int> queue_attachments_req{0};

    // Video pacing
    double frame_timer = 0;
    double frame_last_filter_delay = 0;
    int frame_drops_early = 0;
    int frame_drops_late = 0;
    double last_vis_time = 0;
    int width = 0;
    int height = 0;
    std::atomic<int> show_mode{PLAY_SHOW_NONE};

    // Audio output
    int audio_hw_buf_size = 0;
    PlayAudioParams audio_src;
    PlayAudioParams audio_filter_src;
    PlayAudioParams audio_tgt;
    SwrContext *swr_ctx = nullptr;
    uint8_t *audio_buf = nullptr;
    uint8_t *audio_buf1 = nullptr;
    unsigned audio_buf_size = 0;
    unsigned audio_buf1_size = 0;
    int audio_buf_index = 0;
    int audio_write_buf_size = 0;
    double audio_clock = 0;
    int audio_clock_serial = -1;
    int64_t audio_callback_time = 0;
    double audio_diff_cum = 0;
    double audio_diff_avg_coef = 0;
    double audio_diff_threshold = 0;
    int audio_diff_avg_count = 0;
    int audio_volume = SDL_MIX_MAXVOLUME;
    std::vector<int16_t> sample_array;
    int sample_array_index = 0;
    bool audio_device_open = false;
    std::atomic<int> audio_callback_bytes{0};   // bytes the last audio callback asked for

    // Filters
    AVFilterGraph *agraph = nullptr;
    AVFilterContext *in_video_filter = nullptr;
    AVFilterContext *out_video_filter = nullptr;
    AVFilterContext *in_audio_filter = nullptr;
    AVFilterContext *out_audio_filter = nullptr;
    std::vector<std::string> vfilters_list;
    std::atomic<int> vfilter_idx{0};
    char vfilter_buffer[kPlayFilterTextSize] = {};
    SDL_mutex *vfilter_mutex = nullptr;   // the filter list between control and video thread

    // Options taken over at opening, and the dictionaries parsed with them.
    PlayOptions opts;
    PlayOptionContexts ctx;

    // Host callbacks
    PlayCallback<PlayDrawCallback> draw_cb;
    PlayCallback<PlayReadCallback> read_cb;
    PlayCallback<PlayProgressCallback> prog_cb;
    PlayCallback<PlayStopCallback> stop_cb;
    PlayCallback<PlayRefreshCallback> refresh_cb;
    PlayCallback<PlayAllocCallback> alloc_cb;
    PlayCallback<PlayInfoCallback> info_cb;

    // Private flush marker: its data pointer points to itself.
    AVPacket *flush_pkt = nullptr;

    // Diagnostics for the host's tests: video filter graphs configured.
    std::atomic<int> vfilter_graph_builds{0};
};

// Packet queues. A new queue starts aborted.
int play_packet_queue_init(PlayPacketQueue *q, AVPacket *flushPkt);
void play_packet_queue_destroy(PlayPacketQueue *q);
void play_packet_queue_flush(PlayPacketQueue *q);
void play_packet_queue_abort(PlayPacketQueue *q);
// Clears the abort flag and queues the flush packet.
void play_packet_queue_start(PlayPacketQueue *q);
// Takes over pkt's data (pkt is left blank). -1 when refused (the packet is freed).
int play_packet_queue_put(PlayPacketQueue *q, AVPacket *pkt);
int play_packet_queue_put_nullpacket(PlayPacketQueue *q, AVPacket *pkt, int streamIndex);
int play_packet_queue_put_flush(PlayPacketQueue *q);
// 1 with a packet in pkt (a flush marker: pkt->data equals the flush
// packet's data), 0 when none and not blocking, -1 when aborted.
int play_packet_queue_get(PlayPacketQueue *q, AVPacket *pkt, int block, int *serial);
bool play_is_flush_packet(const PlayPacketQueue *q, const AVPacket *pkt);
// The flush marker: an allocated packet whose data points to itself.
AVPacket *play_flush_packet_alloc();
void play_flush_packet_free(AVPacket **pkt);

// Frame queues over a packet queue; max_size is limited to 16.
int play_frame_queue_init(PlayFrameQueue *f, PlayPacketQueue *pktq, int maxSize, int keepLast);
void play_frame_queue_destroy(PlayFrameQueue *f);
void play_frame_queue_signal(PlayFrameQueue *f);
PlayFrame *play_frame_queue_peek(PlayFrameQueue *f);
PlayFrame *play_frame_queue_peek_next(PlayFrameQueue *f);
PlayFrame *play_frame_queue_peek_last(PlayFrameQueue *f);
PlayFrame *play_frame_queue_peek_writable(PlayFrameQueue *f);
PlayFrame *play_frame_queue_peek_readable(PlayFrameQueue *f);
void play_frame_queue_push(PlayFrameQueue *f);
void play_frame_queue_next(PlayFrameQueue *f);
int play_frame_queue_nb_remaining(PlayFrameQueue *f);
int64_t play_frame_queue_last_pos(PlayFrameQueue *f);

// Clocks: seconds on a monotonic clock.
void play_clock_init(PlayClock *c, std::atomic<int> *queueSerial);
double play_clock_get(PlayClock *c);
void play_clock_set_at(PlayClock *c, double pts, int serial, double time);
void play_clock_set(PlayClock *c, double pts, int serial);
void play_clock_set_speed(PlayClock *c, double speed);
void play_clock_sync_to_slave(PlayClock *c, PlayClock *slave);
int play_master_sync_type(VideoState *is);
double play_master_clock(VideoState *is);

// Subtitles: the bitmap's palette from RGB to studio-range YCbCr in place
// (Y, Cb, Cr where red, green, blue were; alpha stays), and alpha blending
// of a converted bitmap into a picture.
void play_subtitle_palette_to_yuv(AVSubtitleRect *rect);
void play_blend_subrect(PictureOverlay *dst, const AVSubtitleRect *rect);


// Stream opening and closing and the decoder threads (the read thread's side).
int play_stream_component_open(VideoState *is, int streamIndex);
void play_stream_component_close(VideoState *is, int streamIndex);
// The refresh thread.
int play_refresh_thread(void *arg);
// Asks for a step of one frame.
void play_step_to_next_frame(VideoState *is);
void play_stream_toggle_pause(VideoState *is);
void play_stream_seek(VideoState *is, int64_t pos, int64_t rel, int byBytes);
// The process-wide mixing volume.
int play_mix_volume();
