#pragma once
/* The PNG and JPEG readers, in C: libpng and libjpeg report errors by longjmp,
 * so setjmp lives in a C frame with nothing between it and the library that
 * needs unwinding. The picture memory comes from the caller through `allocate`,
 * which is also where the size limits are applied. */
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct PictureSink {
    /* Room for width * height RGBA8 pixels, rows top to bottom, or null to refuse
     * the picture (the callback then says why in `error`). Must not throw. */
    uint8_t* (*allocate)(struct PictureSink* sink, uint32_t width, uint32_t height);
    /* Largest side libpng may read (its own limit, checked as it reads the header). */
    uint32_t maxSide;
    /* Cap on the decoder's own working memory (JPEG coefficient buffers, PNG metadata chunks). */
    size_t maxWorkingBytes;
    /* Why the read failed, for the log line. */
    char error[200];
} PictureSink;

/* 1 when the picture was decoded into the sink's memory, 0 with `error` set. */
int readPngPicture(const uint8_t* data, size_t length, PictureSink* sink);
int readJpegPicture(const uint8_t* data, size_t length, PictureSink* sink);

#ifdef __cplusplus
}
#endif
