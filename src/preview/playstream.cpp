// Stream opening and closing, the decoder threads and the refresh step.

#include "preview/playstate.h"

int play_stream_component_open(VideoState *, int)
{
    return -1;
}

void play_stream_component_close(VideoState *, int)
{
}

int play_refresh_thread(void *arg)
{
    auto *is = static_cast<VideoState *>(arg);
    while (!is->refresh_abort)
        SDL_Delay(10);
    return 0;
}

void play_refresh(VideoState *, double *)
{
}

int play_alloc_picture(VideoState *)
{
    return -1;
}
