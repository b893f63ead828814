// The fair peer's pictures: the trainer's own files, decoded as the trainer decodes
// them. A JPEG is read by libjpeg with its default settings when it is first drawn (its
// header, for the size, when it is made); a GIF is read whole by giflib when it is made.
#pragma once

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <span>

class FilePicture : public QWidget {
public:
    // `record`: the class name (a length byte and the name), the file's length (four
    // bytes, little-endian) and the file, as the trainer holds its pictures.
    FilePicture(QWidget* parent, QPoint at, std::span<const std::uint8_t> record);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::span<const std::uint8_t> jpeg_;  // empty once decoded, and for a GIF
    QImage image_;
};
