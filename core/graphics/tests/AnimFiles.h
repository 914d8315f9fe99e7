#pragma once

#include "core/foundation/files/FileRegistry.h"

#include <cstdint>
#include <cstring>
#include <list>
#include <string>

// Animation description files for the tests, held in memory and registered with the
// file layer under their names for as long as the object lives.
class AnimFiles {
public:
    AnimFiles() = default;
    AnimFiles(const AnimFiles&) = delete;
    AnimFiles& operator=(const AnimFiles&) = delete;
    ~AnimFiles()
    {
        for (const Entry& entry : m_entries)
            Velt::RegisterMemoryFile(entry.name.c_str(), nullptr, 0);
    }

    // Registers bytes under name (replacing an earlier file of that name); returns name.
    const char* Add(const std::string& name, const std::string& bytes)
    {
        m_entries.push_back({name, bytes + std::string(1, '\0')});
        const Entry& entry = m_entries.back();
        Velt::RegisterMemoryFile(entry.name.c_str(), entry.bytes.data(), int(bytes.size()));
        return entry.name.c_str();
    }

private:
    struct Entry {
        std::string name;
        std::string bytes;
    };
    std::list<Entry> m_entries;
};

// Writes the chunked ".anm" form, field by field, little-endian.
class AnmWriter {
public:
    AnmWriter& Tag(const char* tag)
    {
        m_bytes.append(tag, 4);
        return *this;
    }
    AnmWriter& Int(int32_t value)
    {
        const uint32_t bits = uint32_t(value);
        for (int i = 0; i < 4; ++i)
            m_bytes.push_back(char((bits >> (8 * i)) & 0xFF));
        return *this;
    }
    AnmWriter& Float(float value)
    {
        int32_t bits = 0;
        std::memcpy(&bits, &value, 4);
        return Int(bits);
    }
    AnmWriter& String(const std::string& text)
    {
        Int(int32_t(text.size()));
        m_bytes += text;
        return *this;
    }
    AnmWriter& Header(
        int32_t version, const std::string& name = "walk", const std::string& source = "walk.psd")
    {
        return Tag("ANIM").Int(0).Int(version).String(name).String(source);
    }
    // The "IMGN" chunk with image registration (1, 2) and size 256 x 128.
    AnmWriter& Image(int32_t version, const std::string& image, const std::string& mask)
    {
        Tag("IMGN").Int(1).Int(2).Int(256).Int(128);
        if (version == 1)
            Float(9).Float(9).Float(9).Float(9);
        return String(image).String(mask);
    }

    const std::string& Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};
