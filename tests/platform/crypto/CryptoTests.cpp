#include "crypto/Crypto.h"
#include "crypto/PrivateKey.h"
#include "crypto/PublicKey.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/evp.h>

#include <span>
#include <string>
#include <vector>

namespace {

using crypto::Bytes;

Bytes hex(std::string_view text) {
    auto bytes = crypto::hexDecode(text);
    EXPECT_TRUE(bytes.has_value()) << text;
    return bytes.value_or(Bytes{});
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes joined;
    for (const auto& part : parts) {
        joined.insert(joined.end(), part.begin(), part.end());
    }
    return joined;
}

Bytes bytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// NIST SP 800-38A, F.2.5 (CBC-AES256.Encrypt) and F.2.6 (CBC-AES256.Decrypt).
const Bytes nistKey = hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const Bytes nistIv = hex("000102030405060708090a0b0c0d0e0f");
const Bytes nistPlain = hex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                            "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
const Bytes nistCipher = hex("f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
                             "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b");

// RFC 5903, 8.1 (256-bit random ECP group): initiator i, responder r, shared x coordinate.
const Bytes rfcI = hex("C88F01F510D9AC3F70A292DAA2316DE544E9AAB8AFE84049C62A9C57862D1433");
const Bytes rfcGi = hex("04DAD0B65394221CF9B051E1FECA5787D098DFE637FC90B9EF945D0C3772581180"
                        "5271A0461CDB8252D61F1C456FA3E59AB1F45B33ACCF5F58389E0577B8990BB3");
const Bytes rfcR = hex("C6EF9C5D78AE012A011164ACB397CE2088685D8F06BF9BE0B283AB46476BEE53");
const Bytes rfcGr = hex("04D12DFB5289C8D4F81208B70270398C342296970A0BCCB74C736FC7554494BF63"
                        "56FBF3CA366CC23E8157854C13C58D6AAC23F046ADA30F8353E74F33039872AB");
const Bytes rfcGirx = hex("D6840F6B42F6EDAFD13116E0E12565202FEF8E9ECE7DCE03812464D04B9442DE");

Bytes secretBytes(const std::optional<crypto::SecureBytes>& secret) {
    return secret ? Bytes(secret->span().begin(), secret->span().end()) : Bytes{};
}

// Raw X9.63 keys of any named curve, made by OpenSSL directly: the product only ever makes P-256 keys.
crypto::KeyPair rawKeyPair(const char* curve) {
    EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", curve);
    std::size_t pointSize = 0;
    EVP_PKEY_get_octet_string_param(key, OSSL_PKEY_PARAM_PUB_KEY, nullptr, 0, &pointSize);
    Bytes point(pointSize);
    EVP_PKEY_get_octet_string_param(key, OSSL_PKEY_PARAM_PUB_KEY, point.data(), point.size(), &pointSize);
    BIGNUM* scalar = nullptr;
    EVP_PKEY_get_bn_param(key, OSSL_PKEY_PARAM_PRIV_KEY, &scalar);
    const std::size_t fieldBytes = (pointSize - 1) / 2;
    Bytes scalarBytes(fieldBytes);
    BN_bn2binpad(scalar, scalarBytes.data(), static_cast<int>(fieldBytes));
    BN_clear_free(scalar);
    EVP_PKEY_free(key);
    return {crypto::SecureBytes(concat({point, scalarBytes})), point};
}

// --- AES-CBC ---

TEST(Aes, EncryptsTheNistVectorFollowedByOneWholePaddingBlock) {
    ui::testing::TestEnvironment env;
    const auto cipher = crypto::aesCbcEncrypt(nistKey, nistIv, nistPlain);
    ASSERT_TRUE(cipher);
    ASSERT_EQ(cipher->size(), nistCipher.size() + 16);
    EXPECT_EQ(Bytes(cipher->begin(), cipher->begin() + 64), nistCipher);
    const auto plain = crypto::aesCbcDecrypt(nistKey, nistIv, *cipher);
    ASSERT_TRUE(plain);
    EXPECT_EQ(secretBytes(plain), nistPlain);
}

TEST(Aes, DecryptingTheUnpaddedNistVectorIsABadPadding) {
    ui::testing::TestEnvironment env;
    // The vector's last plain block ends in 0x10 without fifteen more 0x10 bytes before it.
    EXPECT_FALSE(crypto::aesCbcDecrypt(nistKey, nistIv, nistCipher));
    // Its first three blocks end in 0xef: no padding at all.
    EXPECT_FALSE(crypto::aesCbcDecrypt(nistKey, nistIv, std::span(nistCipher).first(48)));
}

TEST(Aes, RoundTripsEveryKeySizeAndLength) {
    ui::testing::TestEnvironment env;
    for (const std::size_t keySize : {16u, 24u, 32u}) {
        const Bytes key(nistKey.begin(), nistKey.begin() + static_cast<long>(keySize));
        for (const std::size_t length : {0u, 1u, 15u, 16u, 17u, 100u}) {
            const Bytes plain(length, 0x5a);
            const auto cipher = crypto::aesCbcEncrypt(key, nistIv, plain);
            ASSERT_TRUE(cipher) << keySize << "/" << length;
            EXPECT_EQ(cipher->size(), (length / 16 + 1) * 16);
            EXPECT_EQ(secretBytes(crypto::aesCbcDecrypt(key, nistIv, *cipher)), plain)
                << keySize << "/" << length;
        }
    }
}

TEST(Aes, SixteenBytesEncryptToFortyFourBase64Characters) {
    ui::testing::TestEnvironment env;
    const auto cipher = crypto::aesCbcEncrypt(nistKey, nistIv, bytesOf("0123456789abcdef"));
    ASSERT_TRUE(cipher);
    EXPECT_EQ(crypto::base64Encode(*cipher).size(), 44u);
}

TEST(Aes, RefusesBadKeysIvsAndCipherTexts) {
    ui::testing::TestEnvironment env;
    const Bytes plain = bytesOf("{\"request\":{}}");
    const Bytes cipher = crypto::aesCbcEncrypt(nistKey, nistIv, plain).value();
    const Bytes otherKey = hex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
    const struct {
        const char* what;
        Bytes key;
        Bytes iv;
        Bytes cipher;
    } cases[] = {
        {"key of 48 bytes", concat({nistKey, Bytes(16, 1)}), nistIv, cipher},
        {"key of 31 bytes", Bytes(nistKey.begin(), nistKey.end() - 1), nistIv, cipher},
        {"empty key", {}, nistIv, cipher},
        {"iv of 15 bytes", nistKey, Bytes(15, 0), cipher},
        {"iv of 32 bytes", nistKey, Bytes(32, 0), cipher},
        {"cipher not whole blocks", nistKey, nistIv, Bytes(cipher.begin(), cipher.end() - 1)},
        {"empty cipher", nistKey, nistIv, {}},
        {"truncated block", nistKey, nistIv, Bytes(cipher.begin(), cipher.begin() + 8)},
    };
    for (const auto& entry : cases) {
        EXPECT_FALSE(crypto::aesCbcDecrypt(entry.key, entry.iv, entry.cipher)) << entry.what;
        if (entry.key.size() != 32 || entry.iv.size() != 16) {
            EXPECT_FALSE(crypto::aesCbcEncrypt(entry.key, entry.iv, plain)) << entry.what;
        }
    }
    // Under another key the padding check fails, or at worst yields other bytes: never the text.
    const auto underOtherKey = crypto::aesCbcDecrypt(otherKey, nistIv, cipher);
    EXPECT_TRUE(!underOtherKey || secretBytes(underOtherKey) != plain);
}

// --- ECDH ---

TEST(Ecdh, AgreesWithTheRfcVectorFromBothSides) {
    ui::testing::TestEnvironment env;
    const auto initiator = crypto::ecdhSharedSecret(concat({rfcGi, rfcI}), rfcGr);
    const auto responder = crypto::ecdhSharedSecret(concat({rfcGr, rfcR}), rfcGi);
    EXPECT_EQ(secretBytes(initiator), rfcGirx);
    EXPECT_EQ(secretBytes(responder), rfcGirx);
}

TEST(Ecdh, PublicKeyOfAPrivateKeyIsItsPoint) {
    ui::testing::TestEnvironment env;
    EXPECT_EQ(crypto::publicKeyOf(concat({rfcGi, rfcI})), rfcGi);
    // The scalar of the responder does not belong to the initiator's point.
    EXPECT_FALSE(crypto::publicKeyOf(concat({rfcGi, rfcR})));
}

TEST(Ecdh, GeneratedKeyPairsAgreeAndGiveAnAes256Key) {
    ui::testing::TestEnvironment env;
    const auto app = crypto::generateP256KeyPair();
    const auto service = crypto::generateP256KeyPair();
    ASSERT_TRUE(app && service);
    EXPECT_EQ(app->privateKey.size(), 97u);
    EXPECT_EQ(app->publicKey.size(), 65u);
    EXPECT_EQ(crypto::publicKeyOf(app->privateKey.span()), app->publicKey);
    const auto ours = crypto::ecdhSharedSecret(app->privateKey.span(), service->publicKey);
    const auto theirs = crypto::ecdhSharedSecret(service->privateKey.span(), app->publicKey);
    ASSERT_TRUE(ours && theirs);
    EXPECT_EQ(*ours, *theirs);
    EXPECT_EQ(ours->size(), 32u);
    const auto cipher = crypto::aesCbcEncrypt(ours->span(), nistIv, bytesOf("card"));
    ASSERT_TRUE(cipher);
    EXPECT_EQ(secretBytes(crypto::aesCbcDecrypt(theirs->span(), nistIv, *cipher)), bytesOf("card"));
}

TEST(Ecdh, AParsedPrivateKeyAgreesWithEveryPeerLikeTheOneShotForm) {
    ui::testing::TestEnvironment env;
    const auto app = crypto::generateP256KeyPair();
    ASSERT_TRUE(app);
    const auto key = crypto::PrivateKey::fromX963(app->privateKey.span());
    ASSERT_TRUE(key);
    for (int peer = 0; peer < 3; ++peer) {
        const auto service = crypto::generateP256KeyPair();
        ASSERT_TRUE(service);
        EXPECT_EQ(key->sharedSecret(service->publicKey),
                  crypto::ecdhSharedSecret(service->privateKey.span(), app->publicKey));
    }
    EXPECT_FALSE(key->sharedSecret(rawKeyPair("P-384").publicKey)) << "another curve";
    EXPECT_FALSE(crypto::PrivateKey::fromX963(concat({rfcGi, rfcR}))) << "scalar of another point";
}

TEST(Ecdh, AParsedPeerAgreesAgainAndAgainLikeTheOneShotForm) {
    ui::testing::TestEnvironment env;
    const auto initiator = crypto::PrivateKey::fromX963(concat({rfcGi, rfcI}));
    const auto responder = crypto::PublicKey::fromX963(rfcGr);
    ASSERT_TRUE(initiator && responder);
    EXPECT_EQ(responder->fieldBytes(), 32u);
    for (int agreement = 0; agreement < 3; ++agreement) {
        EXPECT_EQ(secretBytes(initiator->sharedSecret(*responder)), rfcGirx) << agreement;
    }
    const auto p384 = rawKeyPair("P-384");
    const auto otherCurve = crypto::PublicKey::fromX963(p384.publicKey);
    ASSERT_TRUE(otherCurve);
    EXPECT_EQ(otherCurve->fieldBytes(), 48u);
    EXPECT_FALSE(initiator->sharedSecret(*otherCurve)) << "a peer on another curve";
}

TEST(Ecdh, CurveFollowsTheKeyLength) {
    ui::testing::TestEnvironment env;
    for (const auto& [curve, fieldBytes] : {std::pair{"P-384", 48u}, std::pair{"P-521", 66u}}) {
        const auto a = rawKeyPair(curve);
        const auto b = rawKeyPair(curve);
        ASSERT_EQ(a.privateKey.size(), 1 + 3 * fieldBytes) << curve;
        const auto ours = crypto::ecdhSharedSecret(a.privateKey.span(), b.publicKey);
        const auto theirs = crypto::ecdhSharedSecret(b.privateKey.span(), a.publicKey);
        ASSERT_TRUE(ours && theirs) << curve;
        EXPECT_EQ(ours->size(), fieldBytes) << curve;
        EXPECT_EQ(*ours, *theirs) << curve;
        // Neither secret is an AES key length: the envelope stops there.
        EXPECT_FALSE(crypto::aesCbcEncrypt(ours->span(), nistIv, bytesOf("x"))) << curve;
    }
    // Lengths of different curves never pair up.
    const auto p384 = rawKeyPair("P-384");
    EXPECT_FALSE(crypto::ecdhSharedSecret(concat({rfcGi, rfcI}), p384.publicKey));
    EXPECT_FALSE(crypto::ecdhSharedSecret(p384.privateKey.span(), rfcGr));
}

TEST(Ecdh, RefusesInvalidOrMismatchedKeys) {
    ui::testing::TestEnvironment env;
    const Bytes privateKey = concat({rfcGi, rfcI});
    Bytes offCurve = rfcGr;
    offCurve.back() ^= 0x01;
    Bytes compressedPrefix = rfcGr;
    compressedPrefix.front() = 0x02;
    const Bytes orderOfP256 = hex("FFFFFFFF00000000FFFFFFFFFFFFFFFFBCE6FAADA7179E84F3B9CAC2FC632551");
    const struct {
        const char* what;
        Bytes privateKey;
        Bytes publicKey;
    } cases[] = {
        {"peer point not on the curve", privateKey, offCurve},
        {"peer point without the 04 prefix", privateKey, compressedPrefix},
        {"peer point of zeros", privateKey, concat({Bytes{0x04}, Bytes(64, 0)})},
        {"public key one byte short", privateKey, Bytes(rfcGr.begin(), rfcGr.end() - 1)},
        {"empty public key", privateKey, {}},
        {"P-384 sized public key with a P-256 private key", privateKey, concat({rfcGr, Bytes(32, 0)})},
        {"private key with a P-384 length", concat({privateKey, Bytes(48, 1)}), rfcGr},
        {"private point not on the curve", concat({offCurve, rfcI}), rfcGr},
        {"scalar not matching its point", concat({rfcGi, rfcR}), rfcGr},
        {"scalar zero", concat({rfcGi, Bytes(32, 0)}), rfcGr},
        {"scalar equal to the group order", concat({rfcGi, orderOfP256}), rfcGr},
        {"private and public swapped", rfcGr, privateKey},
    };
    for (const auto& entry : cases) {
        EXPECT_FALSE(crypto::ecdhSharedSecret(entry.privateKey, entry.publicKey)) << entry.what;
    }
    // A peer that cannot be a public key is refused when it is parsed, before any agreement.
    for (const auto& entry : std::span(cases).first(5)) {
        EXPECT_FALSE(crypto::PublicKey::fromX963(entry.publicKey)) << entry.what;
    }
    EXPECT_FALSE(crypto::PublicKey::fromX963(concat({rfcGi, rfcI}))) << "a private key";
    EXPECT_EQ(ERR_peek_error(), 0u) << "a refused peer leaves no error queued";
}

// --- Base64 and hex ---

TEST(Base64, MatchesTheRfcVectorsBothWays) {
    ui::testing::TestEnvironment env;
    // RFC 4648, section 10.
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(crypto::base64Encode(bytesOf(plain)), encoded);
        EXPECT_EQ(crypto::base64Decode(encoded), bytesOf(plain)) << encoded;
    }
}

TEST(Base64, RoundTripsAllByteValuesAndLongInput) {
    ui::testing::TestEnvironment env;
    Bytes bytes(100'003);
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        bytes[index] = static_cast<std::uint8_t>(index * 7 + index / 256);
    }
    const auto text = crypto::base64Encode(bytes);
    EXPECT_EQ(text.size(), (bytes.size() + 2) / 3 * 4);
    EXPECT_EQ(text.find_first_of("\r\n "), std::string::npos);
    EXPECT_EQ(crypto::base64Decode(text), bytes);
}

TEST(Base64, RefusesAnythingButTheStrictForm) {
    ui::testing::TestEnvironment env;
    for (const char* text : {"Zm9v\n", " Zm9v", "Zm9v ", "Zm 9v", "Zm9\tv", "Zm9", "Zm9vY",
                             "Zm9vYg=", "Zm9vYg===", "Zg=a", "Z===", "====", "=Zm9", "Zm=v", "Zm9v-_Aa",
                             "Zm9v!AAA", "Zm9vYmFy\r\n", "not base64!", "Zm9vYg==Zm9v"}) {
        EXPECT_FALSE(crypto::base64Decode(text)) << '"' << text << '"';
    }
}

TEST(Hex, DecodesPairsOfDigitsInEitherCase) {
    ui::testing::TestEnvironment env;
    EXPECT_EQ(crypto::hexDecode("FF"), (Bytes{0xff}));
    EXPECT_EQ(crypto::hexDecode("0A1b2C"), (Bytes{0x0a, 0x1b, 0x2c}));
    EXPECT_EQ(crypto::hexDecode(""), Bytes{});
    EXPECT_EQ(crypto::hexEncode(Bytes{0x0a, 0x1b, 0xff}), "0a1bff");
    for (const char* text : {"ABC", "F", "zz", "0x12", "12 34", "1G"}) {
        EXPECT_FALSE(crypto::hexDecode(text)) << text;
    }
}

} // namespace
