// The 512-byte scan header at the start of every Qel, RealQel and rvk file.
#pragma once

#include <array>
#include <cstdint>
#include <string>

constexpr std::size_t kScanHeaderBytes = 512;

struct ScanHeader {
    int16_t xSize = 0;
    int16_t ySize = 0;
    int16_t zSize = 0;
    int16_t xLowMargin = 0;
    int16_t xHighMargin = 0;
    int16_t yHighMargin = 0;
    int16_t yLowMargin = 0;
    int16_t zHighMargin = 0;
    int16_t zLowMargin = 0;
    int16_t imageWidth = 0;
    int16_t projections = 0;
    int16_t blocks = 0;
    int16_t imageHeight = 0;
    int16_t exposureCount = 0;
    int16_t scanMode = 0;
    int16_t version = 0;
    int16_t repeats = 0;
    float greyScale = 0.0f;
    float greyOffset = 0.0f;
    float voltage = 0.0f;
    float current = 0.0f;
    float voxelSize = 0.0f;
    float exposureTime = 0.0f;
    int32_t zPosition = 0;

    // The bytes of the record as read: text fields and reserved ranges live here, so that a
    // header written back out is the one read in, byte for byte, but for the numeric fields.
    std::array<unsigned char, kScanHeaderBytes> raw{};

    // Decodes every numeric field from the 512 bytes, little-endian.
    static ScanHeader Decode(const unsigned char* bytes);
    // The 512 bytes of this header: raw with every numeric field encoded over it.
    std::array<unsigned char, kScanHeaderBytes> Encode() const;

    // Text fields, taken up to their first NUL; a field without one runs on into the
    // following fields, never past the last byte of the header.
    std::string Date() const { return Text(128); }
    std::string ScanTime() const { return Text(154); }
    std::string Owner() const { return Text(166); }
    std::string ScannedBy() const { return Text(187); }
    std::string Specimen() const { return Text(192); }
    std::string ScanComment() const { return Text(224); }
    std::string PostComment() const { return Text(256); }
    std::string Email() const { return Text(320); }
    std::string Phone() const { return Text(368); }

    // Writes text into a field of the given width, NUL-padded; text longer than the field is
    // cut so that a NUL always ends it.
    void SetText(std::size_t offset, std::size_t width, const std::string& text);

private:
    std::string Text(std::size_t offset) const;
};

// Offsets and widths of the text fields.
namespace ScanHeaderText {
constexpr std::size_t kDate = 128, kDateWidth = 26;
constexpr std::size_t kScanTime = 154, kScanTimeWidth = 12;
constexpr std::size_t kOwner = 166, kOwnerWidth = 21;
constexpr std::size_t kScannedBy = 187, kScannedByWidth = 5;
constexpr std::size_t kSpecimen = 192, kSpecimenWidth = 32;
constexpr std::size_t kScanComment = 224, kScanCommentWidth = 32;
constexpr std::size_t kPostComment = 256, kPostCommentWidth = 64;
constexpr std::size_t kEmail = 320, kEmailWidth = 48;
constexpr std::size_t kPhone = 368, kPhoneWidth = 144;
} // namespace ScanHeaderText
