// libjpeg with its defaults: jpeg_set_defaults already gives JFIF 1.01, density unit 0
// with 1:1 aspect, YCbCr 4:2:0 and the accurate integer DCT; only quality and scan
// layout differ between the two styles.
#include "Encoders.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

std::vector<std::uint8_t> EncodeJpeg(const QImage& picture, JpegStyle style)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);

    jpeg_compress_struct cinfo{};
    jpeg_error_mgr err{};
    cinfo.err = jpeg_std_error(&err);  // a failing tool may exit
    jpeg_create_compress(&cinfo);

    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);

    cinfo.image_width = static_cast<JDIMENSION>(rgb.width());
    cinfo.image_height = static_cast<JDIMENSION>(rgb.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    if (style == JpegStyle::Progressive65) {
        jpeg_set_quality(&cinfo, 65, TRUE);
        jpeg_simple_progression(&cinfo);
        cinfo.optimize_coding = TRUE;
    } else {
        jpeg_set_quality(&cinfo, 90, TRUE);
        cinfo.optimize_coding = FALSE;
    }

    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);

    std::vector<std::uint8_t> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}
