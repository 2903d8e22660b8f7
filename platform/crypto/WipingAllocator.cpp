/*
 * Zeroes memory through OPENSSL_cleanse and does nothing for a null pointer or a zero size.
 */
#include "crypto/WipingAllocator.h"

#include <openssl/crypto.h>

namespace crypto::inline quelvarin_platform {

void wipeMemory(void* data, std::size_t size) {
    if (data != nullptr && size > 0) {
        OPENSSL_cleanse(data, size);
    }
}

} // namespace crypto::inline quelvarin_platform
