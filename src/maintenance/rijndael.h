#pragma once
// The AES block cipher (128-, 192- and 256-bit keys, 16-byte blocks) with
// round tables. The tables are shared by every object and built by the first
// key set-up, once, also when two threads set up keys at the same time.

#include <QString>

#include <cstdint>

class rijndael
{
public:
    rijndael() = default;
    virtual ~rijndael() = default;

    // Builds the encryption and decryption round keys; keyBits is 128, 192 or
    // 256 (key holds keyBits / 8 bytes). Any other length is refused: false,
    // and the object stays without a key.
    bool makeKey(const unsigned char *key, int keyBits);

    // One 16-byte block; in and out may be the same buffer. Without a key the
    // output is left as it was.
    void encryptBlock(const unsigned char *in, unsigned char *out) const;
    void decryptBlock(const unsigned char *in, unsigned char *out) const;

private:
    int rounds() const;

    int m_nKeyWords = 0;                 // Nk: 4, 6 or 8 32-bit words; 0 without a key
    std::uint32_t m_encryptKeys[64] = {}; // 4 words per round key
    std::uint32_t m_decryptKeys[64] = {}; // the equivalent inverse cipher's, same order
};

// The cipher's name, "rijndael".
QString rijndaelName();
