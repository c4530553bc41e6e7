/*
 * Implements AES with 32-bit round tables. buildTables fills the shared g_tables once. makeKey
 * expands the key into encryption round keys and derives the decryption keys of the equivalent
 * inverse cipher. encryptBlock and decryptBlock each run nr table rounds over four column words.
 * Both block functions read the whole input into local words before writing output, and both do
 * nothing until makeKey has succeeded.
 */
#include "maintenance/rijndael.h"

#include <mutex>

namespace {
namespace rijndael_local {

// A block is four 32-bit column words, each taken least significant byte
// first, so byte r of a word is row r of that column.
struct CipherTables
{
    unsigned char exp[256];   // powers of the generator 3 in GF(2^8)
    // log[x] is the exponent i with exp[i] == x; log[0] has no meaning.
    unsigned char log[256];
    unsigned char sbox[256];
    unsigned char invSbox[256];
    std::uint32_t enc[4][256];   // SubBytes and MixColumns for a byte of row r
    std::uint32_t dec[4][256];   // InvSubBytes and InvMixColumns for a byte of row r
    std::uint32_t rcon[10];
};

CipherTables g_tables;
std::once_flag g_tablesBuilt;

unsigned char xtime(unsigned char a)
{
    // Doubling in GF(2^8): when the top bit is shifted out, the result is reduced, so 0x80 becomes
    // 0x1B.
    return static_cast<unsigned char>((a << 1) ^ ((a & 0x80) ? 0x1B : 0x00));
}

unsigned char rotl8(unsigned char a, int n)
{
    // Called only with n from 1 to 4.
    return static_cast<unsigned char>((a << n) | (a >> (8 - n)));
}

std::uint32_t rotl32(std::uint32_t w, int n)
{
    // n == 0 is handled apart because shifting a 32-bit word by 32 is undefined.
    return n == 0 ? w : (w << n) | (w >> (32 - n));
}

unsigned char gfMul(const CipherTables &t, unsigned char a, unsigned char b)
{
    if (a == 0 || b == 0)
        return 0;
    // The logs are added modulo 255 because exp repeats with period 255; zero has no log, hence
    // the early return.
    return t.exp[(t.log[a] + t.log[b]) % 255];
}

std::uint32_t columnWord(unsigned char r0, unsigned char r1, unsigned char r2, unsigned char r3)
{
    return std::uint32_t(r0) | (std::uint32_t(r1) << 8) | (std::uint32_t(r2) << 16)
           | (std::uint32_t(r3) << 24);
}

void buildTables()
{
    CipherTables &t = g_tables;
    unsigned char x = 1;
    // The generator 3 reaches all 255 nonzero bytes, so every nonzero entry of log gets set.
    for (int i = 0; i < 255; ++i) {
        t.exp[i] = x;
        t.log[x] = static_cast<unsigned char>(i);
        x = static_cast<unsigned char>(x ^ xtime(x));   // times 3
    }
    // exp[255] = 1 lets the inverse below use exp[255 - log[a]] for a == 1, whose log is 0.
    t.exp[255] = t.exp[0];
    t.log[0] = 0;

    for (int i = 0; i < 256; ++i) {
        const unsigned char a = static_cast<unsigned char>(i);
        const unsigned char inverse = a == 0 ? 0 : t.exp[255 - t.log[a]];
        // The multiplicative inverse (zero maps to zero) goes through the cipher's affine
        // transform.
        const unsigned char s = static_cast<unsigned char>(
            inverse ^ rotl8(inverse, 1) ^ rotl8(inverse, 2) ^ rotl8(inverse, 3)
            ^ rotl8(inverse, 4) ^ 0x63);
        t.sbox[a] = s;
        // sbox is a permutation, so this fills every entry of invSbox.
        t.invSbox[s] = a;
    }

    for (int i = 0; i < 256; ++i) {
        const unsigned char s = t.sbox[i];
        const unsigned char is = t.invSbox[i];
        // The column of the MixColumns matrix (2 1 1 3) and of its inverse (14 9 13 11).
        const std::uint32_t e = columnWord(gfMul(t, 2, s), s, s, gfMul(t, 3, s));
        const std::uint32_t d = columnWord(gfMul(t, 14, is), gfMul(t, 9, is), gfMul(t, 13, is),
                                           gfMul(t, 11, is));
        for (int r = 0; r < 4; ++r) {
            // Rotating by 8r moves coefficient 2 onto row r, which is where MixColumns doubles a
            // byte taken from row r.
            t.enc[r][i] = rotl32(e, 8 * r);
            t.dec[r][i] = rotl32(d, 8 * r);
        }
    }

    // Each constant is the previous one doubled: 1, 2, 4 … 0x80, then 0x1B and 0x36 for the tenth.
    unsigned char rc = 1;
    for (std::uint32_t &r : t.rcon) {
        r = rc;
        rc = xtime(rc);
    }
}

unsigned char byteOf(std::uint32_t w, int row)
{
    return static_cast<unsigned char>(w >> (8 * row));
}

std::uint32_t subWord(std::uint32_t w)
{
    const unsigned char *s = g_tables.sbox;
    return columnWord(s[byteOf(w, 0)], s[byteOf(w, 1)], s[byteOf(w, 2)], s[byteOf(w, 3)]);
}

std::uint32_t loadWord(const unsigned char *p)
{
    return columnWord(p[0], p[1], p[2], p[3]);
}

void storeWord(std::uint32_t w, unsigned char *p)
{
    for (int r = 0; r < 4; ++r)
        p[r] = byteOf(w, r);
}

} // namespace rijndael_local
} // namespace

bool rijndael::makeKey(const unsigned char *key, int keyBits)
{
    // The tables are built before the key is checked, so even a refused key builds them.
    std::call_once(rijndael_local::g_tablesBuilt, rijndael_local::buildTables);
    // Cleared first, so a refused key leaves the object without a key.
    m_nKeyWords = 0;
    if (key == nullptr || (keyBits != 128 && keyBits != 192 && keyBits != 256))
        return false;

    // 128, 192 and 256 bits give Nk 4, 6 and 8, so rounds() returns 10, 12 or 14 and 44, 52 or 60
    // key words are needed, within the 64 of each array.
    const int nk = (keyBits + 31) / 32;
    // Must be set before rounds() below, which reads it.
    m_nKeyWords = nk;
    const int words = 4 * (rounds() + 1);
    for (int i = 0; i < nk; ++i)
        m_encryptKeys[i] = rijndael_local::loadWord(key + 4 * i);
    for (int i = nk; i < words; ++i) {
        std::uint32_t t = m_encryptKeys[i - 1];
        // rotl32 by 24 moves byte 1 into row 0, as RotWord needs. The rcon index reaches at most 9
        // (Nk 4, i = 40).
        if (i % nk == 0)
            t = rijndael_local::subWord(rijndael_local::rotl32(t, 24)) ^ rijndael_local::g_tables.rcon[i / nk - 1];   // RotWord, SubWord, Rcon
        else if (nk > 6 && i % nk == 4)
            t = rijndael_local::subWord(t);
        m_encryptKeys[i] = m_encryptKeys[i - nk] ^ t;
    }

    // The equivalent inverse cipher: InvMixColumns on every round key but the first and last.
    for (int i = 0; i < words; ++i) {
        const std::uint32_t w = m_encryptKeys[i];
        // The first and last round keys are used unchanged by the inverse cipher.
        if (i < 4 || i >= words - 4) {
            m_decryptKeys[i] = w;
            continue;
        }
        const unsigned char *s = rijndael_local::g_tables.sbox;
        // dec was built from invSbox, so indexing it at sbox[b] cancels the substitution and
        // applies only InvMixColumns to the key word.
        m_decryptKeys[i] = rijndael_local::g_tables.dec[0][s[rijndael_local::byteOf(w, 0)]] ^ rijndael_local::g_tables.dec[1][s[rijndael_local::byteOf(w, 1)]]
                           ^ rijndael_local::g_tables.dec[2][s[rijndael_local::byteOf(w, 2)]] ^ rijndael_local::g_tables.dec[3][s[rijndael_local::byteOf(w, 3)]];
    }
    return true;
}

int rijndael::rounds() const
{
    if (m_nKeyWords > 6)
        return 14;
    if (m_nKeyWords == 5 || m_nKeyWords == 6)
        return 12;
    return 10;
}

void rijndael::encryptBlock(const unsigned char *in, unsigned char *out) const
{
    // Without a key, out is left untouched.
    if (m_nKeyWords == 0)
        return;
    const rijndael_local::CipherTables &t = rijndael_local::g_tables;
    const int nr = rounds();
    std::uint32_t s[4];
    std::uint32_t n[4];
    // Initial AddRoundKey with round key 0.
    for (int j = 0; j < 4; ++j)
        s[j] = rijndael_local::loadWord(in + 4 * j) ^ m_encryptKeys[j];
    // ShiftRows: row r of column j comes from column j + r.
    for (int round = 1; round < nr; ++round) {
        // Four lookups per column do SubBytes, ShiftRows and MixColumns; & 3 wraps the column, so
        // for j = 3 row 1 is read from column 0.
        for (int j = 0; j < 4; ++j)
            n[j] = t.enc[0][rijndael_local::byteOf(s[j], 0)] ^ t.enc[1][rijndael_local::byteOf(s[(j + 1) & 3], 1)]
                   ^ t.enc[2][rijndael_local::byteOf(s[(j + 2) & 3], 2)] ^ t.enc[3][rijndael_local::byteOf(s[(j + 3) & 3], 3)]
                   ^ m_encryptKeys[4 * round + j];
        for (int j = 0; j < 4; ++j)
            s[j] = n[j];
    }
    // The last round has no MixColumns, so plain S-box bytes are used.
    for (int j = 0; j < 4; ++j)
        n[j] = rijndael_local::columnWord(t.sbox[rijndael_local::byteOf(s[j], 0)], t.sbox[rijndael_local::byteOf(s[(j + 1) & 3], 1)],
                          t.sbox[rijndael_local::byteOf(s[(j + 2) & 3], 2)], t.sbox[rijndael_local::byteOf(s[(j + 3) & 3], 3)])
               ^ m_encryptKeys[4 * nr + j];
    for (int j = 0; j < 4; ++j)
        rijndael_local::storeWord(n[j], out + 4 * j);
}

void rijndael::decryptBlock(const unsigned char *in, unsigned char *out) const
{
    if (m_nKeyWords == 0)
        return;
    const rijndael_local::CipherTables &t = rijndael_local::g_tables;
    const int nr = rounds();
    std::uint32_t s[4];
    std::uint32_t n[4];
    // Decryption starts with the last round key and walks the round keys backwards.
    for (int j = 0; j < 4; ++j)
        s[j] = rijndael_local::loadWord(in + 4 * j) ^ m_decryptKeys[4 * nr + j];
    // InvShiftRows: row r of column j comes from column j - r.
    for (int round = nr - 1; round >= 1; --round) {
        // Row r is read from column j - r mod 4, written as j + 3 for row 1 and j + 1 for row 3.
        for (int j = 0; j < 4; ++j)
            n[j] = t.dec[0][rijndael_local::byteOf(s[j], 0)] ^ t.dec[1][rijndael_local::byteOf(s[(j + 3) & 3], 1)]
                   ^ t.dec[2][rijndael_local::byteOf(s[(j + 2) & 3], 2)] ^ t.dec[3][rijndael_local::byteOf(s[(j + 1) & 3], 3)]
                   ^ m_decryptKeys[4 * round + j];
        for (int j = 0; j < 4; ++j)
            s[j] = n[j];
    }
    for (int j = 0; j < 4; ++j)
        n[j] = rijndael_local::columnWord(t.invSbox[rijndael_local::byteOf(s[j], 0)], t.invSbox[rijndael_local::byteOf(s[(j + 3) & 3], 1)],
                          t.invSbox[rijndael_local::byteOf(s[(j + 2) & 3], 2)],
                          t.invSbox[rijndael_local::byteOf(s[(j + 1) & 3], 3)])
               ^ m_decryptKeys[j];
    for (int j = 0; j < 4; ++j)
        rijndael_local::storeWord(n[j], out + 4 * j);
}

QString rijndaelName()
{
    return QStringLiteral("rijndael");
}
