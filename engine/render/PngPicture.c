#include <png.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "engine/render/PictureReaders.h"

/* Metadata chunks (text, colour profiles) never need much; a picture needs none. */
#define PNG_CHUNK_CACHE_MAX 256

typedef struct {
    const uint8_t* data;
    size_t length;
    size_t at;
    PictureSink* sink;
    png_bytep* rows;   /* freed on every way out, so kept here and not in a local */
    char warning[120]; /* the first, which often says what the error is about */
} PngReader;

static void onError(png_structp png, png_const_charp message) {
    PngReader* r = (PngReader*)png_get_error_ptr(png);
    if (!r->sink->error[0])
        snprintf(r->sink->error, sizeof r->sink->error, "%s%s%s", message, r->warning[0] ? ": " : "",
                 r->warning);
    png_longjmp(png, 1);
}

/* Warnings (a wrong colour profile, a bad ancillary CRC) do not stop the picture. */
static void onWarning(png_structp png, png_const_charp message) {
    PngReader* r = (PngReader*)png_get_error_ptr(png);
    if (!r->warning[0]) snprintf(r->warning, sizeof r->warning, "%s", message);
}

static void readBytes(png_structp png, png_bytep out, size_t count) {
    PngReader* r = (PngReader*)png_get_io_ptr(png);
    if (r->length - r->at < count) png_error(png, "file ends inside a chunk");
    memcpy(out, r->data + r->at, count);
    r->at += count;
}

/* The reader lives in the caller's frame: what changes in it after setjmp stays defined. */
static int decode(PngReader* reader) {
    PictureSink* sink = reader->sink;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, reader, onError, onWarning);
    if (!png) {
        snprintf(sink->error, sizeof sink->error, "out of memory");
        return 0;
    }
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        if (!sink->error[0]) snprintf(sink->error, sizeof sink->error, "out of memory");
        png_destroy_read_struct(&png, info ? &info : NULL, NULL);
        return 0;
    }
    png_set_user_limits(png, sink->maxSide, sink->maxSide);
    png_set_chunk_malloc_max(png, sink->maxWorkingBytes);
    png_set_chunk_cache_max(png, PNG_CHUNK_CACHE_MAX);
    png_set_read_fn(png, reader, readBytes);
    png_read_info(png, info);

    uint32_t width = png_get_image_width(png, info);
    uint32_t height = png_get_image_height(png, info);
    int colour = png_get_color_type(png, info);
    /* Everything into 8-bit RGBA: palettes and low-bit grey expanded, tRNS to alpha,
     * 16-bit cut to 8, grey to RGB, opaque alpha added where there is none. */
    png_set_expand(png);
    png_set_strip_16(png);
    if (!(colour & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != (size_t)width * 4) png_error(png, "unexpected row layout");

    uint8_t* pixels = sink->allocate(sink, width, height);
    if (!pixels) png_longjmp(png, 1);
    reader->rows = (png_bytep*)malloc(sizeof(png_bytep) * height);
    if (!reader->rows) png_error(png, "out of memory");
    for (uint32_t y = 0; y < height; ++y)
        reader->rows[y] = pixels + (size_t)y * width * 4;
    png_read_image(png, reader->rows);

    png_destroy_read_struct(&png, &info, NULL);
    return 1;
}

/* libpng sizes its buffer for a text or profile chunk by the length field and
 * clears it before reading: a 7 KB file claiming 2 GB there costs 2 GB. In
 * memory every length can be checked against the bytes that are really left. */
static int chunksFit(const uint8_t* data, size_t length, PictureSink* sink) {
    size_t at = 8; /* signature */
    while (length - at >= 12) {
        const uint8_t* c = data + at;
        uint32_t size = ((uint32_t)c[0] << 24) | ((uint32_t)c[1] << 16) | ((uint32_t)c[2] << 8) | c[3];
        if (size > length - at - 12) {
            snprintf(sink->error, sizeof sink->error, "chunk \"%.4s\" claims %u bytes, %zu are left", c + 4,
                     size, length - at - 12);
            return 0;
        }
        if (!memcmp(c + 4, "IEND", 4)) break;
        at += 12 + (size_t)size;
    }
    return 1;
}

int readPngPicture(const uint8_t* data, size_t length, PictureSink* sink) {
    if (length < 8) {
        snprintf(sink->error, sizeof sink->error, "no PNG signature");
        return 0;
    }
    if (!chunksFit(data, length, sink)) return 0;
    PngReader reader = {data, length, 0, sink, NULL, ""};
    int ok = decode(&reader);
    free(reader.rows);
    return ok;
}
