// The refresh thread: pacing pictures against the master clock, handing
// them to the host, progress and the status line.

#include "preview/playstate.h"

#include <cmath>
#include <cstdio>

extern "C" {
#include <libavutil/time.h>
}

namespace {
namespace playrefresh {

// Paces decoded pictures against the master clock and hands them to the host from the refresh
// thread's loop in play_refresh_thread. Each pass of play_refresh may nudge the external clock's
// speed, redraws an audio visualization, or runs refreshPictures. refreshPictures uses frame_timer
// to decide whether the head of pictq is due, late enough to drop, or must wait, and lowers the
// caller's sleep time to the next due moment. Due bitmap subtitles are blended into the overlay
// just before drawing. Each pass then reports progress and, when asked, writes a status line
// throttled by g_lastStatusTime, the last write time in microseconds, which stays zero until the
// first write.
std::atomic<int64_t> g_lastStatusTime{0};

// Nudges the external clock by one 0.001 step per call to keep a live source's queues filled. It
// slows down (floor 0.900) when any open stream has two packets or fewer queued, and speeds up
// (cap 1.010) when every open stream has more than ten. Otherwise it steps back toward 1.0.
// Streams that are not open count as full in the second test and are ignored in the first.
void checkExternalClockSpeed(VideoState *is)
{
    PlayClock *c = &is->extclk;
    if ((is->video_stream >= 0 && is->videoq.nb_packets <= kPlayExternalClockMinFrames)
        || (is->audio_stream >= 0 && is->audioq.nb_packets <= kPlayExternalClockMinFrames)) {
        play_clock_set_speed(c, FFMAX(kPlayExternalClockSpeedMin, c->speed - kPlayExternalClockSpeedStep));
    } else if ((is->video_stream < 0 || is->videoq.nb_packets > kPlayExternalClockMaxFrames)
               && (is->audio_stream < 0 || is->audioq.nb_packets > kPlayExternalClockMaxFrames)) {
        play_clock_set_speed(c, FFMIN(kPlayExternalClockSpeedMax, c->speed + kPlayExternalClockSpeedStep));
    } else if (c->speed != 1.0) {
        const double speed = c->speed;
        // The fraction only supplies the sign of 1 - speed: at 0.995 it adds 0.001 * 0.005 /
        // 0.005, giving 0.996.
        play_clock_set_speed(c, speed + kPlayExternalClockSpeedStep * (1.0 - speed) / std::fabs(1.0 - speed));
    }
}

// The time picture vp stays up before nextvp is the pts gap, e.g. 10.04 - 10.00 = 0.04 s. Pictures
// of different serials (across a seek or flush) get 0, so the new one is shown without waiting.
double frameDuration(VideoState *is, const PlayFrame *vp, const PlayFrame *nextvp)
{
    if (vp->serial != nextvp->serial)
        return 0.0;
    const double duration = nextvp->pts - vp->pts;
    // A gap that is unknown, not increasing, or longer than max_frame_duration falls back to the
    // frame's own duration set by the video thread.
    if (std::isnan(duration) || duration <= 0 || duration > is->max_frame_duration)
        return vp->duration;
    return duration;
}

// Adjusts the nominal wait when video follows another clock. diff is how far the video clock is
// ahead of the master, and the threshold is the delay clamped into 0.04..0.1 s. Delay 0.04 with
// diff -0.06 gives 0. Delay 0.04 with diff +0.05 gives 0.08. Delay 0.2 (threshold 0.1) with diff
// +0.15 gives 0.35, because long frames are stretched by the whole difference instead of being
// doubled.
double targetDelay(double delay, VideoState *is)
{
    if (play_master_sync_type(is) == PLAY_SYNC_VIDEO)
        return delay;
    // Video is slave: catch up by dropping the wait or waiting twice as long.
    const double diff = play_clock_get(&is->vidclk) - play_master_clock(is);
    const double threshold = FFMAX(kPlaySyncThresholdMin, FFMIN(kPlaySyncThresholdMax, delay));
    // No correction is made when the difference is NaN or not below max_frame_duration.
    if (!std::isnan(diff) && std::fabs(diff) < is->max_frame_duration) {
        if (diff <= -threshold)
            delay = FFMAX(0, delay + diff);
        else if (diff >= threshold && delay > kPlayFrameDupThreshold)
            delay = delay + diff;
        else if (diff >= threshold)
            delay = 2 * delay;
    }
    av_log(nullptr, AV_LOG_TRACE, "video: delay=%0.3f A-V=%f\n", delay, -diff);
    return delay;
}

// Sets the video clock to the shown picture's pts, then passes the external clock and the video
// clock to play_clock_sync_to_slave.
void updateVideoPts(VideoState *is, double pts, int serial)
{
    play_clock_set(&is->vidclk, pts, serial);
    play_clock_sync_to_slave(&is->extclk, &is->vidclk);
}

// The current picture with any due subtitle blended in, to the host.
void showPicture(VideoState *is)
{
    // Before any picture has been allocated the size is zero, so it takes the configured default.
    if (!is->width) {
        is->width = is->opts.default_width;
        is->height = is->opts.default_height;
    }
    PlayFrame *vp = play_frame_queue_peek(&is->pictq);
    PictureOverlay *bmp = vp->bmp;
    if (!bmp)
        return;
    if (is->subtitle_st && play_frame_queue_nb_remaining(&is->subpq) > 0) {
        PlayFrame *sp = play_frame_queue_peek(&is->subpq);
        // A subtitle is blended only once the picture reaches its start: with sp->pts 12.0 and
        // start_display_time 500 ms, from picture pts 12.5 on. It is drawn into the overlay itself
        // before the host receives it.
        if (vp->pts >= sp->pts + double(sp->sub.start_display_time) / 1000) {
            for (unsigned i = 0; i < sp->sub.num_rects; ++i)
                play_blend_subrect(bmp, sp->sub.rects[i]);
        }
    }
    if (!is->draw_cb.fn) {
        std::fprintf(stderr, "playDrawCB is NULL \n");
        return;
    }
    PlayRect rect;
    rect.w = bmp->w;
    rect.h = bmp->h;
    is->draw_cb.fn(is->draw_cb.opaque, bmp, &rect);
}

// Reports playback position to the host as a fraction of the input. It is skipped while a seek is
// pending, because the clocks still describe the old position.
void reportProgress(VideoState *is)
{
    AVFormatContext *ic = is->ic;
    if (!is->prog_cb.fn || is->seek_req || !ic)
        return;
    double frac = 0;
    if (is->opts.seek_by_bytes) {
        int64_t pos = -1;
        // Byte position of the last picture, else of the last audio frame, else the reader's
        // current offset.
        if (is->video_stream >= 0)
            pos = play_frame_queue_last_pos(&is->pictq);
        if (pos < 0 && is->audio_stream >= 0)
            pos = play_frame_queue_last_pos(&is->sampq);
        if (pos < 0 && ic->pb)
            pos = avio_tell(ic->pb);
        int64_t size = ic->pb ? avio_size(ic->pb) : 0;
        // An unknown or zero size becomes 1 so the division stays defined; pos 5,000,000 of
        // 20,000,000 bytes gives 0.25.
        if (size <= 0)
            size = 1;
        frac = double(pos) / double(size);
    } else {
        if (ic->duration <= 0)
            return;
        double master = play_master_clock(is);
        // Right after a seek the master clock can be NaN, so the seek target is used instead.
        if (std::isnan(master))
            master = double(is->seek_pos) / AV_TIME_BASE;
        // Seconds are converted to AV_TIME_BASE units and raised to the start time when one is
        // known; master 30 s over a duration of 120,000,000 gives 0.25.
        double us = master * AV_TIME_BASE;
        if (ic->start_time != AV_NOPTS_VALUE)
            us = FFMAX(us, double(ic->start_time));
        frac = us / double(ic->duration);
    }
    is->prog_cb.fn(is->prog_cb.opaque, frac);
}

// Logs one status line at most every 30000 microseconds of the relative clock, and the carriage
// return keeps it on one console line. The difference is audio minus video when both streams are
// open, else master minus the one open stream. fd adds early and late drops together.
void writeStatus(VideoState *is)
{
    const int64_t now = av_gettime_relative();
    const int64_t last = g_lastStatusTime;
    if (last && now - last < 30000)
        return;
    g_lastStatusTime = now;
    double diff = 0;
    const char *label = "   ";
    if (is->audio_st && is->video_st) {
        diff = play_clock_get(&is->audclk) - play_clock_get(&is->vidclk);
        label = "A-V";
    } else if (is->video_st) {
        diff = play_master_clock(is) - play_clock_get(&is->vidclk);
        label = "M-V";
    } else if (is->audio_st) {
        diff = play_master_clock(is) - play_clock_get(&is->audclk);
        label = "M-A";
    }
    av_log(nullptr, AV_LOG_INFO, "%7.2f %s:%7.3f fd=%4d aq=%5dKB vq=%5dKB sq=%5dB \r",
           play_master_clock(is), label, diff, is->frame_drops_early + is->frame_drops_late,
           is->audioq.size / 1024, is->videoq.size / 1024, is->subtitleq.size);
}

// Pops subtitles that no longer apply: those of an old serial; those whose end (pts plus
// end_display_time in ms, e.g. 10 s + 2000 ms = 12 s) the video clock has passed; and those whose
// successor has already started. It stops at the first one still current.
void dropOldSubtitles(VideoState *is)
{
    while (play_frame_queue_nb_remaining(&is->subpq) > 0) {
        PlayFrame *sp = play_frame_queue_peek(&is->subpq);
        PlayFrame *sp2 = play_frame_queue_nb_remaining(&is->subpq) > 1
                             ? play_frame_queue_peek_next(&is->subpq)
                             : nullptr;
        if (sp->serial != is->subtitleq.serial
            || is->vidclk.pts > sp->pts + double(sp->sub.end_display_time) / 1000
            || (sp2 && is->vidclk.pts > sp2->pts + double(sp2->sub.start_display_time) / 1000))
            play_frame_queue_next(&is->subpq);
        else
            break;
    }
}

// The picture part of a refresh step.
void refreshPictures(VideoState *is, double *remainingTime)
{
    // True while the last shown picture is drawn again for a forced refresh. A repeat skips all
    // timing and is not counted as a late drop.
    bool repeat = false;
    if (is->force_refresh && is->pictq.rindex_shown) {
        // Show the last picture again.
        SDL_LockMutex(is->pictq.mutex);
        is->pictq.rindex_shown = 0;
        SDL_UnlockMutex(is->pictq.mutex);
        repeat = true;
    }
    for (;;) {
        if (play_frame_queue_nb_remaining(&is->pictq) == 0)
            return;
        PlayFrame *lastvp = play_frame_queue_peek_last(&is->pictq);
        PlayFrame *vp = play_frame_queue_peek(&is->pictq);
        // Pictures queued before the latest seek or flush are discarded without being shown.
        if (vp->serial != is->videoq.serial) {
            play_frame_queue_next(&is->pictq);
            repeat = false;
            continue;
        }
        double now = av_gettime_relative() / 1000000.0;
        // A new serial restarts pacing from now, so the first picture after a seek is not measured
        // against the old timeline.
        if (!repeat && lastvp->serial != vp->serial)
            is->frame_timer = now;
        if (!is->paused) {
            if (!repeat) {
                const double delay = targetDelay(frameDuration(is, lastvp, vp), is);
                // When the picture is not due yet, the sleep is shortened to the moment it will
                // be. With frame_timer 100.00, delay 0.04 and now 100.01 that leaves 0.03 s,
                // unless the caller's 0.01 s is smaller.
                if (now < is->frame_timer + delay) {
                    *remainingTime = FFMIN(is->frame_timer + delay - now, *remainingTime);
                    return;
                }
                // frame_timer advances by the delay instead of jumping to now, so small lateness
                // is absorbed by the following frames.
                is->frame_timer += delay;
                // After a stall of more than 0.1 s the timeline restarts at now instead of racing
                // through a backlog of due pictures.
                if (delay > 0 && now - is->frame_timer > kPlaySyncThresholdMax)
                    is->frame_timer = now;
                SDL_LockMutex(is->pictq.mutex);
                if (!std::isnan(vp->pts))
                    updateVideoPts(is, vp->pts, vp->serial);
                SDL_UnlockMutex(is->pictq.mutex);
            }
            if (play_frame_queue_nb_remaining(&is->pictq) > 1) {
                PlayFrame *nextvp = play_frame_queue_peek_next(&is->pictq);
                const double duration = frameDuration(is, vp, nextvp);
                const int framedrop = is->opts.framedrop;
                // A late picture is dropped when the next one is also already due (now past
                // frame_timer plus its duration), unless stepping. A framedrop above zero allows
                // this in every sync mode, and any other nonzero value allows it only when video
                // is not the master. A repeated picture is skipped whatever the setting.
                if (!is->step
                    && (repeat || framedrop > 0
                        || (framedrop && play_master_sync_type(is) != PLAY_SYNC_VIDEO))
                    && now > is->frame_timer + duration) {
                    if (!repeat)
                        ++is->frame_drops_late;
                    play_frame_queue_next(&is->pictq);
                    repeat = false;
                    continue;
                }
            }
            // Subtitles are pruned against the video clock that was just updated above.
            if (is->subtitle_st)
                dropOldSubtitles(is);
        }
        if (!is->opts.display_disable && is->show_mode == PLAY_SHOW_VIDEO)
            showPicture(is);
        play_frame_queue_next(&is->pictq);
        // In step mode, playback pauses again after the single picture has been shown.
        if (is->step && !is->paused)
            play_stream_toggle_pause(is);
        return;
    }
}

} // namespace playrefresh
} // namespace

// Alpha-blends one bitmap subtitle into a 4:2:0 overlay, clipped to the overlay's bounds. Palette
// entries must already be in the form play_subtitle_palette_to_yuv leaves: alpha in the top byte,
// then Y, Cb and Cr. Rectangles of another type, or without index data or a palette, are ignored.
void play_blend_subrect(PictureOverlay *dst, const AVSubtitleRect *rect)
{
    if (rect->type != SUBTITLE_BITMAP || !rect->data[0] || !rect->data[1])
        return;
    const auto *pal = reinterpret_cast<const uint32_t *>(rect->data[1]);
    const int x0 = av_clip(rect->x, 0, dst->w);
    const int y0 = av_clip(rect->y, 0, dst->h);
    const int x1 = av_clip(rect->x + rect->w, 0, dst->w);
    const int y1 = av_clip(rect->y + rect->h, 0, dst->h);
    // Maps an overlay pixel back to its palette index in the bitmap; it is only called for pixels
    // inside the clipped area.
    auto colour = [&](int x, int y) {
        return pal[rect->data[0][(y - rect->y) * rect->linesize[0] + (x - rect->x)]];
    };
    // Luma per pixel.
    for (int y = y0; y < y1; ++y) {
        uint8_t *row = dst->data[0] + ptrdiff_t(y) * dst->linesize[0];
        for (int x = x0; x < x1; ++x) {
            const uint32_t c = colour(x, y);
            const int a = int(c >> 24);
            const int lum = int((c >> 16) & 0xff);
            // out = (old * (255 - a) + Y * a) / 255. Alpha 255 gives Y and alpha 0 keeps the
            // picture; alpha 128 over 200 with Y 100 gives 38200 / 255 = 149.
            row[x] = uint8_t((row[x] * (255 - a) + lum * a) / 255);
        }
    }
    // Chroma per 2 by 2 block, with the block's averaged alpha.
    for (int cy = y0 / 2; cy <= (y1 - 1) / 2 && y1 > y0; ++cy) {
        // The x1 > x0 and y1 > y0 tests stop empty clipped areas. With y0 = y1 = 0, (y1 - 1) / 2
        // truncates to 0, and the loop would otherwise run once.
        for (int cx = x0 / 2; cx <= (x1 - 1) / 2 && x1 > x0; ++cx) {
            int alphaSum = 0;
            int cbSum = 0;
            int crSum = 0;
            for (int y = cy * 2; y < cy * 2 + 2; ++y) {
                for (int x = cx * 2; x < cx * 2 + 2; ++x) {
                    // Pixels of the block outside the clipped area add nothing, so blocks on the
                    // subtitle's edge get a lower alpha.
                    if (x < x0 || x >= x1 || y < y0 || y >= y1)
                        continue;
                    const uint32_t c = colour(x, y);
                    const int a = int(c >> 24);
                    alphaSum += a;
                    cbSum += a * int((c >> 8) & 0xff);
                    crSum += a * int(c & 0xff);
                }
            }
            // A fully transparent block leaves chroma as it is and avoids dividing by zero below.
            if (!alphaSum)
                continue;
            // Alpha is averaged over all four positions, while colour is weighted by each pixel's
            // alpha. Two pixels with alpha 255 and Cb 100 and 200 give a = 127 and Cb = 76500 /
            // 510 = 150.
            const int a = alphaSum / 4;
            uint8_t *cb = dst->data[1] + ptrdiff_t(cy) * dst->linesize[1] + cx;
            uint8_t *cr = dst->data[2] + ptrdiff_t(cy) * dst->linesize[2] + cx;
            *cb = uint8_t((*cb * (255 - a) + (cbSum / alphaSum) * a) / 255);
            *cr = uint8_t((*cr * (255 - a) + (crSum / alphaSum) * a) / 255);
        }
    }
}

// Runs one refresh pass, called from play_refresh_thread when the host sets no refresh callback.
// remainingTime comes in as the planned sleep and is only ever lowered here.
void play_refresh(VideoState *is, double *remainingTime)
{
    if (!is || !remainingTime)
        return;
    // Speed adjustment applies only to a realtime source played on the external clock, and never
    // while paused.
    if (!is->paused && play_master_sync_type(is) == PLAY_SYNC_EXTERNAL && is->realtime)
        playrefresh::checkExternalClockSpeed(is);

    // Visualization modes redraw every rdftspeed seconds, or at once on a forced refresh, and cut
    // the sleep to the next redraw.
    if (!is->opts.display_disable && is->show_mode != PLAY_SHOW_VIDEO && is->audio_st) {
        const double now = av_gettime_relative() / 1000000.0;
        if (is->force_refresh || is->last_vis_time + is->opts.rdftspeed < now) {
            playrefresh::showPicture(is);
            is->last_vis_time = now;
        }
        *remainingTime = FFMIN(*remainingTime, is->last_vis_time + is->opts.rdftspeed - now);
    }

    if (is->video_st)
        playrefresh::refreshPictures(is, remainingTime);

    playrefresh::reportProgress(is);
    // force_refresh is cleared only after both drawing paths have seen it.
    is->force_refresh = 0;
    if (is->opts.show_status)
        playrefresh::writeStatus(is);
}

// Body of the refresh thread, with arg as the VideoState. It sleeps the remaining time, resets it
// to 0.01 s, and passes it to the host's refresh callback or to play_refresh, either of which can
// shorten the next sleep. A host callback replaces play_refresh entirely. The loop ends once
// refresh_abort is set.
int play_refresh_thread(void *arg)
{
    auto *is = static_cast<VideoState *>(arg);
    double remaining = 0.0;
    while (!is->refresh_abort) {
        // Seconds are converted to microseconds for av_usleep, so 0.01 becomes 10000.
        if (remaining > 0.0)
            av_usleep(unsigned(remaining * 1000000.0));
        remaining = kPlayRefreshRate;
        // Nothing is drawn while a seek is pending, with no show mode, or while paused without a
        // forced redraw; polling continues every 0.01 s.
        if (is->seek_req || is->show_mode == PLAY_SHOW_NONE || (is->paused && !is->force_refresh))
            continue;
        if (is->refresh_cb.fn)
            is->refresh_cb.fn(is->refresh_cb.opaque, &remaining);
        else
            play_refresh(is, &remaining);
    }
    return 0;
}
