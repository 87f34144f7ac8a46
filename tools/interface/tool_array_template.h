// tools::Array, the growable array of the support library. Elements are held by
// value in one array made with new[], so every slot (used or spare) is
// constructed. Growth adds a step that starts at 4 and doubles while below the
// limit 65536: capacities 4, 12, 28, 60, ... An index outside the contents is
// reported and answered with a function-static default element; the process goes
// on.
#pragma once

#include <climits>
#include <cstdio>
#include <cstring>
#include <type_traits>
#include <utility>

namespace tools {

template <class T>
class Array {
public:
    Array() = default;
    Array(const Array& other) { *this = other; }
    ~Array() { RemoveAll(); }

    Array& operator=(const Array& other) {
        if (this == &other) return *this;
        RemoveAll();
        if (other.m_Capacity > 0 && other.m_Items) {
            m_Items = new T[other.m_Capacity];
            for (int i = 0; i < other.m_Capacity; ++i) m_Items[i] = other.m_Items[i];
            m_Capacity = other.m_Capacity;
            m_GrowStep = other.m_GrowStep;
            m_Count = other.m_Count;
            m_Reserved1 = other.m_Reserved1;
            m_Reserved2 = other.m_Reserved2;
            m_GrowLimit = other.m_GrowLimit;
        }
        return *this;
    }

    // Appends a copy of element; 0 when there is no storage to write to.
    int Add(const T& element) {
        if (m_Count < m_Capacity) {
            if (!m_Items) return 0;
            m_Items[m_Count++] = element;
            return 1;
        }
        // The element may live in this array: copy it before the storage moves.
        T copy(element);
        if (!GrowIfFull() || !m_Items || m_Count >= m_Capacity) return 0;
        m_Items[m_Count++] = std::move(copy);
        return 1;
    }

    T& GetAt(int nIndex) {
        if (nIndex >= 0 && nIndex < m_Count) return m_Items[nIndex];
        ReportBrokenPrecondition("nIndex >= 0 && nIndex < m_Count", __LINE__);
        return DefaultElement();
    }

    const T& GetAt(int nIndex) const {
        if (nIndex >= 0 && nIndex < m_Count) return m_Items[nIndex];
        ReportBrokenPrecondition("nIndex >= 0 && nIndex < m_Count", __LINE__);
        return DefaultElement();
    }

    T& operator[](int nIndex) { return GetAt(nIndex); }
    const T& operator[](int nIndex) const { return GetAt(nIndex); }

    int GetSize() const { return m_Count; }
    int GetCapacity() const { return m_Capacity; }
    int GetGrowStep() const { return m_GrowStep; }
    int GetGrowLimit() const { return m_GrowLimit; }

    void RemoveAll() {
        delete[] m_Items;
        m_Items = nullptr;
        m_Capacity = 0;
        m_Count = 0;
        m_Reserved1 = 0;
        m_Reserved2 = 0;
        m_GrowStep = 4;
        m_GrowLimit = 65536;
    }

    // 1 when the array was full and has grown, 0 when there was room (or the
    // capacity cannot be counted any higher).
    int GrowIfFull() {
        if (m_Count != m_Capacity) return 0;
        if (m_GrowStep <= 0) {
            ReportBrokenPrecondition("false", __LINE__);
            return 0;
        }
        if (m_Capacity > INT_MAX - m_GrowStep) return 0;
        SetCapacity(m_Capacity + m_GrowStep);
        if (m_GrowStep < m_GrowLimit) m_GrowStep *= 2;
        return 1;
    }

    // New storage of n constructed elements holding the first contents; contents
    // beyond n are dropped.
    void SetCapacity(int n) {
        if (n < 0) n = 0;
        T* items = new T[n];
        int keep = m_Count < n ? m_Count : n;
        if (m_Items && keep > 0) {
            if constexpr (std::is_trivially_copyable<T>::value) {
                std::memcpy(static_cast<void*>(items), static_cast<const void*>(m_Items),
                            sizeof(T) * static_cast<size_t>(keep));
            } else {
                for (int i = 0; i < keep; ++i) items[i] = std::move(m_Items[i]);
            }
        }
        delete[] m_Items;
        m_Items = items;
        m_Capacity = n;
        m_Count = keep;
    }

private:
    // The answer to an index outside the contents; it lives for the whole process.
    static T& DefaultElement() {
        static T element{};
        return element;
    }

    static void ReportBrokenPrecondition(const char* expression, int line) {
        std::fprintf(stderr, "Assertion failed: %s, file tools/interface/tool_array_template.h, line %d\n",
                     expression, line);
    }

    T* m_Items = nullptr;
    int m_Capacity = 0;
    int m_GrowStep = 4;
    int m_Count = 0;
    int m_Reserved1 = 0;  // kept and copied; read by nothing
    int m_Reserved2 = 0;
    int m_GrowLimit = 65536;
};

}  // namespace tools
