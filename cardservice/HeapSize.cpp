#include "cardservice/HeapSize.h"

#include <algorithm>

namespace cardservice {

namespace {

// glibc's chunks on a 64-bit system: an 8-byte header, 16-byte alignment, 32 bytes at least.
constexpr std::size_t kChunkHeader = 8;
constexpr std::size_t kChunkAlignment = 16;
constexpr std::size_t kSmallestChunk = 32;
// What a text holds in its own object before it takes a heap block (libstdc++).
constexpr std::size_t kInlineText = 15;

} // namespace

std::size_t heapBlockBytes(std::size_t requested) {
    if (requested == 0) {
        return 0;
    }
    const std::size_t chunk = (requested + kChunkHeader + kChunkAlignment - 1) & ~(kChunkAlignment - 1);
    return std::max(chunk, kSmallestChunk);
}

std::size_t heapBytes(const std::string& text) {
    return text.capacity() > kInlineText ? heapBlockBytes(text.capacity() + 1) : 0;
}

std::size_t heapBytes(const foundation::Json& value) {
    using Json = foundation::Json;
    switch (value.type()) {
    case Json::value_t::string:
        return heapBlockBytes(sizeof(Json::string_t)) + heapBytes(value.get_ref<const Json::string_t&>());
    case Json::value_t::binary: {
        const auto& bytes = value.get_ref<const Json::binary_t&>();
        return heapBlockBytes(sizeof(Json::binary_t)) + heapBlockBytes(bytes.capacity());
    }
    case Json::value_t::array: {
        const auto& array = value.get_ref<const Json::array_t&>();
        std::size_t bytes =
            heapBlockBytes(sizeof(Json::array_t)) + heapBlockBytes(array.capacity() * sizeof(Json));
        for (const auto& element : array) {
            bytes += heapBytes(element);
        }
        return bytes;
    }
    case Json::value_t::object: {
        const auto& object = value.get_ref<const Json::object_t&>();
        std::size_t bytes = heapBlockBytes(sizeof(Json::object_t)) +
                            heapBlockBytes(object.capacity() * sizeof(Json::object_t::value_type));
        for (const auto& [key, element] : object) {
            bytes += heapBytes(key) + heapBytes(element);
        }
        return bytes;
    }
    default:
        return 0; // numbers, booleans and null live in the value itself
    }
}

} // namespace cardservice
