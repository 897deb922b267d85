/*****************************************************************************
* VrnDspBsListClass: the growable array shared by the host and the plug-ins. *
*                                                                            *
* Elements are plain data (trivially copyable): they are copied byte for     *
* byte and never destroyed one by one. The array starts with room for 5 and  *
* only ever doubles; it never shrinks. Insert refuses an index outside       *
* [0, NumItems]; the others are the caller's to keep valid: [0, NumItems)    *
* for Remove and GetItem (an empty list answers GetItem(0) with a            *
* default-constructed element).                                              *
*****************************************************************************/
#ifndef VRN_DSP_BS_LIST_H
#define VRN_DSP_BS_LIST_H

#include <cassert>
#include <type_traits>

#include "VrnDspRGBA.h"

template <class T> class VrnDspBsListClass {
    static_assert(std::is_trivially_copyable_v<T>, "VrnDspBsListClass holds plain data only");

public:
    /* Layout is shared with plug-ins (generic-event payloads carry it):     */
    /* items, count, capacity.                                               */
    T *Items;
    int NumItems;
    int Capacity;

    VrnDspBsListClass() : Items(new T[5]()), NumItems(0), Capacity(5) {}

    VrnDspBsListClass(const VrnDspBsListClass &Other)
        : Items(new T[Other.Capacity]()), NumItems(Other.NumItems), Capacity(Other.Capacity)
    {
        for (int i = 0; i < NumItems; i++)
            Items[i] = Other.Items[i];
    }

    VrnDspBsListClass &operator=(const VrnDspBsListClass &Other)
    {
        if (this != &Other) {
            T *NewItems = new T[Other.Capacity]();
            for (int i = 0; i < Other.NumItems; i++)
                NewItems[i] = Other.Items[i];
            delete[] Items;
            Items = NewItems;
            NumItems = Other.NumItems;
            Capacity = Other.Capacity;
        }
        return *this;
    }

    ~VrnDspBsListClass() { delete[] Items; }

    /* Copies Item to the end; returns its index (the count before).        */
    int Append(const T &Item)
    {
        if (NumItems >= Capacity)
            Grow();
        Items[NumItems] = Item;
        return NumItems++;
    }

    /* Copies Item to index Idx (0..NumItems), moving later elements up.    */
    /* Grows early, while fewer than three free places remain. An index     */
    /* outside 0..NumItems leaves the list as it is and answers false.      */
    bool Insert(const T &Item, int Idx)
    {
        if (Idx == NumItems) {
            Append(Item);
            return true;
        }
        if (Idx < 0 || Idx > NumItems)
            return false;
        if (NumItems + 1 >= Capacity - 1)
            Grow();
        for (int i = NumItems - 1; i >= Idx; i--)
            Items[i + 1] = Items[i];
        NumItems++;
        Items[Idx] = Item;
        return true;
    }

    /* Copies element Idx (below NumItems) into *Out (when not NULL) and     */
    /* closes the gap.                                                       */
    void Remove(int Idx, T *Out)
    {
        assert(Idx >= 0 && Idx < NumItems);
        if (Out != nullptr)
            *Out = Items[Idx];
        NumItems--;
        for (int i = Idx; i < NumItems; i++)
            Items[i] = Items[i + 1];
    }

    /* Removes element Idx and returns it.                                   */
    T Remove(int Idx)
    {
        T Out;
        Remove(Idx, &Out);
        return Out;
    }

    int GetNumItems() const { return NumItems; }

    T &GetItem(int Idx) const
    {
        assert(Idx >= 0 && (Idx < NumItems || NumItems == 0) && "Idx < NumItems || NumItems == 0");
        return Items[Idx];
    }

    T &operator[](int Idx) const { return GetItem(Idx); }

    /* The element at NumItems - 1; an empty list answers element 0.         */
    T &GetLastItem() const { return Items[NumItems > 0 ? NumItems - 1 : 0]; }

    /* Drops every element; the room stays.                                  */
    void Clear() { NumItems = 0; }

private:
    void Grow()
    {
        int NewCapacity = Capacity * 2;
        T *NewItems = new T[NewCapacity]();
        for (int i = 0; i < NumItems; i++)
            NewItems[i] = Items[i];
        delete[] Items;
        Items = NewItems;
        Capacity = NewCapacity;
    }
};

/* The array services of the host headers, by their names: a fresh array  */
/* (room for 5, none used), a copy (the source's capacity and count; the   */
/* pointed-to objects are shared), an assignment (storage freed, then as    */
/* the copy; assigning an array to itself leaves it intact), an insertion   */
/* before Index (Index equal to the count appends; outside 0..count         */
/* nothing happens and false is answered), and a colour array of default   */
/* entries (255, 255, 255, 0, set).                                          */
template <class T> void VrnDspObjArrayInit(VrnDspBsListClass<T *> &Array)
{
    Array = VrnDspBsListClass<T *>();
}

template <class T> VrnDspBsListClass<T *> VrnDspObjArrayCopy(const VrnDspBsListClass<T *> &Source)
{
    return VrnDspBsListClass<T *>(Source);
}

template <class T>
VrnDspBsListClass<T *> &VrnDspObjArrayAssign(VrnDspBsListClass<T *> &Array, const VrnDspBsListClass<T *> &Source)
{
    return Array = Source;
}

inline bool VrnDspDoubleArrayInsert(VrnDspBsListClass<double> &Array, int Index, double Value)
{
    return Array.Insert(Value, Index);
}

inline void VrnDspColorArrayInit(VrnDspBsListClass<VrnDspRGBAStruct> &Array)
{
    Array = VrnDspBsListClass<VrnDspRGBAStruct>();
}

#endif /* VRN_DSP_BS_LIST_H */
