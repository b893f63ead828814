// Pictures: the graphic classes and the picture record that the layout stores.
//
// A picture record is the class name (one length byte, then the name), a four-byte
// little-endian data length, and the picture file's bytes. Loading a record looks the
// class name up among the registered graphic classes (TJPEGImage and TGIFImage are known
// from the start), creates that class and hands it the file's bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

class QPainter;

class TGraphic {
public:
    virtual ~TGraphic();

    virtual int Width() const = 0;
    virtual int Height() const = 0;

    bool Transparent() const { return transparent_; }
    virtual void SetTransparent(bool value) { transparent_ = value; }

    // Reads a whole picture file. Throws EInvalidGraphic for a file it cannot read; never
    // reads outside the given bytes.
    virtual void LoadFromData(std::span<const std::uint8_t> data) = 0;

    // Draws the picture at its pixel size with its top-left corner at (x, y).
    virtual void Draw(QPainter& painter, int x, int y) = 0;

private:
    bool transparent_ = false;
};

using GraphicFactory = std::unique_ptr<TGraphic> (*)();

// Adds a class that picture records may name. A second registration of a name replaces
// the first.
void RegisterPictureClass(std::string_view className, GraphicFactory factory);

class TPicture {
public:
    TPicture();
    ~TPicture();
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;

    // Reads a picture record. Throws EReadError for a truncated or inconsistent record
    // and EInvalidGraphic for an unknown class name or a corrupt picture file; the
    // picture is then left empty.
    void LoadFromRecord(std::span<const std::uint8_t> record);

    TGraphic* Graphic() const { return graphic_.get(); }
    int Width() const;
    int Height() const;

private:
    std::unique_ptr<TGraphic> graphic_;
};
