// Packet queues, frame queues, clocks and picture overlays of the player.

#include "preview/playstate.h"

#include <cmath>
#include <new>

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/time.h>
}

// ---- flush marker ---------------------------------------------------------

AVPacket *play_flush_packet_alloc()
{
    // The flush marker's data pointer points at the packet itself, an address no real payload can
    // share, so the marker can be recognized from its data pointer alone even after that pointer
    // is copied into another packet.
    AVPacket *pkt = av_packet_alloc();
    if (pkt)
        pkt->data = reinterpret_cast<uint8_t *>(pkt);
    return pkt;
}

void play_flush_packet_free(AVPacket **pkt)
{
    if (*pkt)
        (*pkt)->data = nullptr;   // not owned data: the packet itself
    av_packet_free(pkt);
}

bool play_is_flush_packet(const PlayPacketQueue *q, const AVPacket *pkt)
{
    // Compares data pointers rather than packet addresses, because play_packet_queue_get hands the
    // marker to the caller as its data pointer in the caller's own packet; a queue without a
    // marker never reports one.
    return q->flush_pkt && pkt->data == q->flush_pkt->data;
}

// ---- packet queues --------------------------------------------------------

namespace {
namespace playqueue {

// The caller holds q->mutex. Returns -1 when aborted or out of memory. The marker itself is linked
// in, not copied, and raises serial first, so the marker and every later packet carry the new
// serial, which tells consumers that anything older is stale.
int putPrivate(PlayPacketQueue *q, AVPacket *pkt)
{
    if (q->abort_request)
        return -1;
    auto *node = new (std::nothrow) PlayPacketNode;
    if (!node)
        return -1;
    if (pkt == q->flush_pkt) {
        ++q->serial;
        node->pkt = pkt;
    } else {
        node->pkt = av_packet_alloc();
        if (!node->pkt) {
            delete node;
            return -1;
        }
        // Moving the reference leaves the caller's packet blank, so the caller can reuse it at
        // once.
        av_packet_move_ref(node->pkt, pkt);
    }
    node->serial = q->serial;
    if (!q->last)
        q->first = node;
    else
        q->last->next = node;
    q->last = node;
    ++q->nb_packets;
    // size counts payload bytes plus node overhead, and the marker adds only the overhead; a
    // 1000-byte packet adds 1000 + sizeof(PlayPacketNode).
    q->size += (node->pkt == q->flush_pkt ? 0 : node->pkt->size) + int(sizeof(*node));
    if (node->pkt != q->flush_pkt)
        q->duration += node->pkt->duration;
    // Wakes a play_packet_queue_get blocked waiting for data.
    SDL_CondSignal(q->cond);
    return 0;
}

void freeNode(PlayPacketQueue *q, PlayPacketNode *node)
{
    // The marker is shared and owned outside the queue, so only the packets the queue allocated
    // itself are freed.
    if (node->pkt != q->flush_pkt)
        av_packet_free(&node->pkt);
    delete node;
}

} // namespace playqueue
} // namespace

int play_packet_queue_init(PlayPacketQueue *q, AVPacket *flushPkt)
{
    q->flush_pkt = flushPkt;
    q->mutex = SDL_CreateMutex();
    if (!q->mutex) {
        av_log(nullptr, AV_LOG_FATAL, "SDL_CreateMutex(): %s\n", SDL_GetError());
        return AVERROR(ENOMEM);
    }
    q->cond = SDL_CreateCond();
    if (!q->cond) {
        av_log(nullptr, AV_LOG_FATAL, "SDL_CreateCond(): %s\n", SDL_GetError());
        return AVERROR(ENOMEM);
    }
    // The queue starts aborted, so puts fail and gets return -1 until play_packet_queue_start
    // clears the flag.
    q->abort_request = 1;
    return 0;
}

// Drops every node, markers included, but leaves serial unchanged; only a queued marker starts a
// new serial.
void play_packet_queue_flush(PlayPacketQueue *q)
{
    SDL_LockMutex(q->mutex);
    for (PlayPacketNode *node = q->first; node;) {
        PlayPacketNode *next = node->next;
        playqueue::freeNode(q, node);
        node = next;
    }
    q->first = q->last = nullptr;
    q->nb_packets = 0;
    q->size = 0;
    q->duration = 0;
    SDL_UnlockMutex(q->mutex);
}

void play_packet_queue_destroy(PlayPacketQueue *q)
{
    // The flush is skipped when the mutex was never created.
    if (q->mutex)
        play_packet_queue_flush(q);
    SDL_DestroyMutex(q->mutex);
    SDL_DestroyCond(q->cond);
    q->mutex = nullptr;
    q->cond = nullptr;
}

void play_packet_queue_abort(PlayPacketQueue *q)
{
    SDL_LockMutex(q->mutex);
    // The signal lets a get waiting on cond see the flag and return -1.
    q->abort_request = 1;
    SDL_CondSignal(q->cond);
    SDL_UnlockMutex(q->mutex);
}

void play_packet_queue_start(PlayPacketQueue *q)
{
    SDL_LockMutex(q->mutex);
    q->abort_request = 0;
    // Queuing the marker raises serial, so consumers begin on a fresh serial after each start.
    playqueue::putPrivate(q, q->flush_pkt);
    SDL_UnlockMutex(q->mutex);
}

int play_packet_queue_put(PlayPacketQueue *q, AVPacket *pkt)
{
    SDL_LockMutex(q->mutex);
    const int ret = playqueue::putPrivate(q, pkt);
    SDL_UnlockMutex(q->mutex);
    // On failure the packet's reference is dropped, so the caller never owns what it tried to hand
    // over; the shared marker is never unreferenced.
    if (ret < 0 && pkt != q->flush_pkt)
        av_packet_unref(pkt);
    return ret;
}

int play_packet_queue_put_flush(PlayPacketQueue *q)
{
    return play_packet_queue_put(q, q->flush_pkt);
}

// The payload is released first, leaving an empty packet that carries only the stream index and
// adds just the node overhead to size.
int play_packet_queue_put_nullpacket(PlayPacketQueue *q, AVPacket *pkt, int streamIndex)
{
    av_packet_unref(pkt);
    pkt->stream_index = streamIndex;
    return play_packet_queue_put(q, pkt);
}

// Returns 1 with the packet and its serial, 0 when the queue is empty and block is 0, and -1 once
// aborted, even if packets remain. With block set, it waits on cond until a put or an abort
// signals.
int play_packet_queue_get(PlayPacketQueue *q, AVPacket *pkt, int block, int *serial)
{
    int ret = 0;
    SDL_LockMutex(q->mutex);
    for (;;) {
        if (q->abort_request) {
            ret = -1;
            break;
        }
        PlayPacketNode *node = q->first;
        if (node) {
            q->first = node->next;
            if (!q->first)
                q->last = nullptr;
            --q->nb_packets;
            // Unreferencing first keeps the caller's previous packet from leaking.
            av_packet_unref(pkt);
            if (node->pkt == q->flush_pkt) {
                q->size -= int(sizeof(*node));
                // The caller's packet now has size 0, and only its data pointer makes
                // play_is_flush_packet match.
                pkt->data = q->flush_pkt->data;   // a marker, owns nothing
            } else {
                q->size -= node->pkt->size + int(sizeof(*node));
                q->duration -= node->pkt->duration;
                av_packet_move_ref(pkt, node->pkt);
            }
            if (serial)
                *serial = node->serial;
            playqueue::freeNode(q, node);
            ret = 1;
            break;
        }
        if (!block) {
            ret = 0;
            break;
        }
        SDL_CondWait(q->cond, q->mutex);
    }
    SDL_UnlockMutex(q->mutex);
    return ret;
}

// ---- frame queues ---------------------------------------------------------

namespace {
namespace playqueue {

// A slot may hold a picture or a subtitle, so both are released.
void unrefItem(PlayFrame *vp)
{
    av_frame_unref(vp->frame);
    avsubtitle_free(&vp->sub);
}

} // namespace playqueue
} // namespace

// Each slot's frame is allocated up front. The ring shares the abort flag of pktq, so an aborted
// packet queue also releases threads waiting here. With keepLast, the last shown frame stays in
// the ring.
int play_frame_queue_init(PlayFrameQueue *f, PlayPacketQueue *pktq, int maxSize, int keepLast)
{
    f->mutex = SDL_CreateMutex();
    if (!f->mutex) {
        av_log(nullptr, AV_LOG_FATAL, "SDL_CreateMutex(): %s\n", SDL_GetError());
        return AVERROR(ENOMEM);
    }
    f->cond = SDL_CreateCond();
    if (!f->cond) {
        av_log(nullptr, AV_LOG_FATAL, "SDL_CreateCond(): %s\n", SDL_GetError());
        return AVERROR(ENOMEM);
    }
    f->pktq = pktq;
    // The cap keeps every index inside the fixed queue array.
    f->max_size = FFMIN(maxSize, kPlayFrameQueueSize);
    f->keep_last = !!keepLast;
    for (int i = 0; i < f->max_size; ++i) {
        f->queue[i].frame = av_frame_alloc();
        if (!f->queue[i].frame)
            return AVERROR(ENOMEM);
    }
    return 0;
}

void play_frame_queue_destroy(PlayFrameQueue *f)
{
    for (int i = 0; i < f->max_size; ++i) {
        PlayFrame *vp = &f->queue[i];
        // A slot can lack a frame when init stopped partway.
        if (vp->frame)
            playqueue::unrefItem(vp);
        av_frame_free(&vp->frame);
        play_overlay_free(vp->bmp);
        vp->bmp = nullptr;
    }
    SDL_DestroyMutex(f->mutex);
    SDL_DestroyCond(f->cond);
    f->mutex = nullptr;
    f->cond = nullptr;
}

void play_frame_queue_signal(PlayFrameQueue *f)
{
    SDL_LockMutex(f->mutex);
    SDL_CondSignal(f->cond);
    SDL_UnlockMutex(f->mutex);
}

PlayFrame *play_frame_queue_peek(PlayFrameQueue *f)
{
    // rindex_shown is 0 or 1; when it is 1, the slot at rindex holds the kept shown frame, so the
    // next frame is one further on. With max_size 3, rindex 2 and rindex_shown 1, this is slot 0.
    return &f->queue[(f->rindex + f->rindex_shown) % f->max_size];
}

PlayFrame *play_frame_queue_peek_next(PlayFrameQueue *f)
{
    return &f->queue[(f->rindex + f->rindex_shown + 1) % f->max_size];
}

PlayFrame *play_frame_queue_peek_last(PlayFrameQueue *f)
{
    // Holds the last shown frame only while rindex_shown is 1.
    return &f->queue[f->rindex];
}

// Returns nullptr on abort. The slot is filled outside the lock; readers only see it once
// play_frame_queue_push raises size.
PlayFrame *play_frame_queue_peek_writable(PlayFrameQueue *f)
{
    SDL_LockMutex(f->mutex);
    while (f->size >= f->max_size && !f->pktq->abort_request)
        SDL_CondWait(f->cond, f->mutex);
    SDL_UnlockMutex(f->mutex);
    if (f->pktq->abort_request)
        return nullptr;
    return &f->queue[f->windex];
}

PlayFrame *play_frame_queue_peek_readable(PlayFrameQueue *f)
{
    SDL_LockMutex(f->mutex);
    // The kept shown frame is not counted as readable.
    while (f->size - f->rindex_shown <= 0 && !f->pktq->abort_request)
        SDL_CondWait(f->cond, f->mutex);
    SDL_UnlockMutex(f->mutex);
    if (f->pktq->abort_request)
        return nullptr;
    return &f->queue[(f->rindex + f->rindex_shown) % f->max_size];
}

void play_frame_queue_push(PlayFrameQueue *f)
{
    // windex moves outside the lock; raising size under the lock is what publishes the frame and
    // wakes a waiting reader.
    if (++f->windex == f->max_size)
        f->windex = 0;
    SDL_LockMutex(f->mutex);
    ++f->size;
    SDL_CondSignal(f->cond);
    SDL_UnlockMutex(f->mutex);
}

void play_frame_queue_next(PlayFrameQueue *f)
{
    // The first call after a frame is shown only marks it shown and keeps it; later calls free the
    // slot at rindex, which holds the previously kept frame.
    if (f->keep_last && !f->rindex_shown) {
        f->rindex_shown = 1;
        return;
    }
    playqueue::unrefItem(&f->queue[f->rindex]);
    if (++f->rindex == f->max_size)
        f->rindex = 0;
    SDL_LockMutex(f->mutex);
    --f->size;
    SDL_CondSignal(f->cond);
    SDL_UnlockMutex(f->mutex);
}

int play_frame_queue_nb_remaining(PlayFrameQueue *f)
{
    SDL_LockMutex(f->mutex);
    const int n = f->size - f->rindex_shown;
    SDL_UnlockMutex(f->mutex);
    return n;
}

// Returns -1 when nothing has been shown yet or the shown frame belongs to a serial from before
// the latest flush.
int64_t play_frame_queue_last_pos(PlayFrameQueue *f)
{
    PlayFrame *fp = &f->queue[f->rindex];
    if (f->rindex_shown && fp->serial == f->pktq->serial)
        return fp->pos;
    return -1;
}

// ---- clocks ---------------------------------------------------------------

double play_clock_get(PlayClock *c)
{
    // A serial that differs from its queue's serial marks the clock as stale after a flush, so it
    // reads as NaN.
    if (*c->queue_serial != c->serial)
        return NAN;
    if (c->paused)
        return c->pts;
    const double time = av_gettime_relative() / 1000000.0;
    // pts_drift + time is pts advanced by the real time elapsed, and the last term takes off (1 -
    // speed) of that time. Set to pts 10 at time 100 and read at 102: speed 1 gives 12, and speed
    // 0.5 gives 10 + 2 - 1 = 11.
    return c->pts_drift + time - (time - c->last_updated) * (1.0 - c->speed);
}

void play_clock_set_at(PlayClock *c, double pts, int serial, double time)
{
    c->pts = pts;
    c->last_updated = time;
    // Storing the drift lets play_clock_get work from the current time alone.
    c->pts_drift = c->pts - time;
    c->serial = serial;
}

void play_clock_set(PlayClock *c, double pts, int serial)
{
    play_clock_set_at(c, pts, serial, av_gettime_relative() / 1000000.0);
}

void play_clock_set_speed(PlayClock *c, double speed)
{
    // Rebasing at the current reading first keeps the time already elapsed at the old speed.
    play_clock_set(c, play_clock_get(c), c->serial);
    c->speed = speed;
}

void play_clock_init(PlayClock *c, std::atomic<int> *queueSerial)
{
    c->speed = 1.0;
    c->paused = 0;
    // Without a queue serial, the clock compares against its own serial and is never stale.
    c->queue_serial = queueSerial ? queueSerial : &c->serial;
    // Either way, the clock reads NaN until its first real set.
    play_clock_set(c, NAN, -1);
}

void play_clock_sync_to_slave(PlayClock *c, PlayClock *slave)
{
    const double clock = play_clock_get(c);
    const double slaveClock = play_clock_get(slave);
    // The clock is reset only when the slave is valid and this clock is unset or differs by more
    // than kPlayNoSyncThreshold, so small drift is left alone.
    if (!std::isnan(slaveClock) && (std::isnan(clock) || std::fabs(clock - slaveClock) > kPlayNoSyncThreshold))
        play_clock_set(c, slaveClock, slave->serial);
}

int play_master_sync_type(VideoState *is)
{
    // A missing preferred stream falls back: video to audio, and audio to the external clock.
    if (is->av_sync_type == PLAY_SYNC_VIDEO)
        return is->video_st ? PLAY_SYNC_VIDEO : PLAY_SYNC_AUDIO;
    if (is->av_sync_type == PLAY_SYNC_AUDIO)
        return is->audio_st ? PLAY_SYNC_AUDIO : PLAY_SYNC_EXTERNAL;
    return PLAY_SYNC_EXTERNAL;
}

double play_master_clock(VideoState *is)
{
    switch (play_master_sync_type(is)) {
    case PLAY_SYNC_VIDEO: return play_clock_get(&is->vidclk);
    case PLAY_SYNC_AUDIO: return play_clock_get(&is->audclk);
    default: return play_clock_get(&is->extclk);
    }
}

// ---- overlays -------------------------------------------------------------

PictureOverlay *play_overlay_create(int width, int height)
{
    auto *overlay = new (std::nothrow) PictureOverlay;
    if (!overlay) {
        av_log(nullptr, AV_LOG_ERROR, "SDL_Overlay av_mallocz fail.");
        return nullptr;
    }
    // Rows are padded to 32 bytes, so a width like 1366 leaves a byte to the
    // right of each row's visible part.
    if (av_image_alloc(overlay->data, overlay->linesize, width, height, AV_PIX_FMT_YUV420P, 32) < 0) {
        av_log(nullptr, AV_LOG_ERROR, "overlay->picture avpicture_alloc fail.");
        delete overlay;
        return nullptr;
    }
    overlay->w = width;
    overlay->h = height;
    return overlay;
}

void play_overlay_free(PictureOverlay *overlay)
{
    if (!overlay)
        return;
    // av_image_alloc puts all planes in one buffer that starts at data[0], so freeing data[0]
    // frees every plane.
    av_freep(&overlay->data[0]);
    delete overlay;
}
