/* A hash map from 64-bit keys to ints, open addressing with linear probing:
 * the Booleans look up every vertex and edge of their operands, which a
 * node-based map makes several times slower. */
#ifndef BOOL_HASH_H
#define BOOL_HASH_H

#include <cstdint>
#include <vector>

#include "misc/vrn_prefault.h"

class BoolHashMapClass {
public:
    explicit BoolHashMapClass(std::size_t Expected = 16)
    {
        std::size_t Cap = 16;
        while (Cap < 2 * Expected)
            Cap *= 2;
        Keys.assign(Cap, EMPTY);
        Vals.resize(Cap);
    }

    /* The value of Key, or NULL. */
    const int *Find(std::uint64_t Key) const
    {
        for (std::size_t i = Slot(Key);; i = (i + 1) & (Keys.size() - 1)) {
            if (Keys[i] == Key)
                return &Vals[i];
            if (Keys[i] == EMPTY)
                return nullptr;
        }
    }

    /* The value of Key, set to Value when Key is new (then New is true). */
    int &Insert(std::uint64_t Key, int Value, bool &New)
    {
        if (2 * (Size + 1) > Keys.size())
            Grow();
        std::size_t i = Slot(Key);
        while (Keys[i] != Key && Keys[i] != EMPTY)
            i = (i + 1) & (Keys.size() - 1);
        New = Keys[i] == EMPTY;
        if (New) {
            Keys[i] = Key;
            Vals[i] = Value;
            Size++;
        }
        return Vals[i];
    }

    /* Two 32-bit numbers as one key. */
    static std::uint64_t Pair(std::uint32_t a, std::uint32_t b) { return static_cast<std::uint64_t>(a) << 32 | b; }

    /* Mixes a key's bits (the finaliser of MurmurHash3). */
    static std::uint64_t Mix(std::uint64_t k)
    {
        k ^= k >> 33;
        k *= 0xff51afd7ed558ccdULL;
        k ^= k >> 33;
        k *= 0xc4ceb9fe1a85ec53ULL;
        return k ^ (k >> 33);
    }

private:
    /* A key no caller makes: a pair of two -1 indices. */
    static constexpr std::uint64_t EMPTY = ~static_cast<std::uint64_t>(0);

    std::size_t Slot(std::uint64_t Key) const { return Mix(Key) & (Keys.size() - 1); }

    void Grow()
    {
        VrnLargeVector<std::uint64_t> OldKeys(Keys.size() * 2, EMPTY);
        VrnLargeVector<int> OldVals(Vals.size() * 2);
        OldKeys.swap(Keys);
        OldVals.swap(Vals);
        for (std::size_t j = 0; j < OldKeys.size(); j++)
            if (OldKeys[j] != EMPTY) {
                std::size_t i = Slot(OldKeys[j]);
                while (Keys[i] != EMPTY)
                    i = (i + 1) & (Keys.size() - 1);
                Keys[i] = OldKeys[j];
                Vals[i] = OldVals[j];
            }
    }

    VrnLargeVector<std::uint64_t> Keys;
    VrnLargeVector<int> Vals;
    std::size_t Size = 0;
};

#endif /* BOOL_HASH_H */
