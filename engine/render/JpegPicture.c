#include <setjmp.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <jpeglib.h>

#include "engine/render/PictureReaders.h"

/* Progressive files may carry any number of scans, each a pass over the whole
 * picture; encoders write about ten. */
#define JPEG_MAX_SCANS 100

typedef struct {
    struct jpeg_error_mgr manager;
    struct jpeg_progress_mgr progress;
    jmp_buf jump;
    PictureSink* sink;
    struct jpeg_decompress_struct info;
} JpegReader;

static void stop(j_common_ptr info) {
    JpegReader* r = (JpegReader*)info->err;
    if (!r->sink->error[0]) {
        char message[JMSG_LENGTH_MAX];
        info->err->format_message(info, message);
        snprintf(r->sink->error, sizeof r->sink->error, "%s", message);
    }
    longjmp(r->jump, 1);
}

/* A warning means broken data (cut short, a corrupt code): the picture is refused
 * rather than shown half grey. Trace messages (level >= 0) are dropped. */
static void onMessage(j_common_ptr info, int level) {
    if (level < 0) stop(info);
}

static void onProgress(j_common_ptr info) {
    j_decompress_ptr d = (j_decompress_ptr)info;
    JpegReader* r = (JpegReader*)info->err;
    if (d->input_scan_number > JPEG_MAX_SCANS) {
        snprintf(r->sink->error, sizeof r->sink->error, "more than %d scans", JPEG_MAX_SCANS);
        longjmp(r->jump, 1);
    }
}

/* Adobe writes CMYK inverted: each stored value is 255 - ink. */
static void cmykToRgba(uint8_t* pixels, size_t count) {
    for (size_t i = 0; i < count; ++i, pixels += 4) {
        unsigned k = pixels[3];
        for (int c = 0; c < 3; ++c)
            pixels[c] = (uint8_t)((pixels[c] * k + 127) / 255);
        pixels[3] = 255;
    }
}

/* The reader lives in the caller's frame: what changes in it after setjmp stays defined. */
static int decode(JpegReader* r, const uint8_t* data, size_t length) {
    struct jpeg_decompress_struct* info = &r->info;
    info->err = jpeg_std_error(&r->manager);
    r->manager.error_exit = stop;
    r->manager.emit_message = onMessage;
    if (setjmp(r->jump)) return 0;
    jpeg_create_decompress(info);
    info->mem->max_memory_to_use = (long)r->sink->maxWorkingBytes;
    r->progress.progress_monitor = onProgress;
    info->progress = &r->progress;
    jpeg_mem_src(info, data, (unsigned long)length);
    if (jpeg_read_header(info, TRUE) != JPEG_HEADER_OK) {
        snprintf(r->sink->error, sizeof r->sink->error, "tables only, no picture");
        return 0;
    }
    int cmyk = info->jpeg_color_space == JCS_CMYK || info->jpeg_color_space == JCS_YCCK;
    info->out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    uint8_t* pixels = r->sink->allocate(r->sink, info->image_width, info->image_height);
    if (!pixels) return 0;
    jpeg_start_decompress(info);
    if (info->output_width != info->image_width || info->output_height != info->image_height ||
        info->output_components != 4) {
        snprintf(r->sink->error, sizeof r->sink->error, "unexpected output layout");
        return 0;
    }
    size_t stride = (size_t)info->output_width * 4;
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = pixels + stride * info->output_scanline;
        jpeg_read_scanlines(info, &row, 1);
    }
    jpeg_finish_decompress(info);
    if (cmyk) cmykToRgba(pixels, (size_t)info->output_width * info->output_height);
    return 1;
}

int readJpegPicture(const uint8_t* data, size_t length, PictureSink* sink) {
    JpegReader* r = (JpegReader*)calloc(1, sizeof(JpegReader));
    if (!r) {
        snprintf(sink->error, sizeof sink->error, "out of memory");
        return 0;
    }
    r->sink = sink;
    int ok = decode(r, data, length);
    jpeg_destroy_decompress(&r->info);
    free(r);
    return ok;
}
