#pragma once
// A point of two doubles and the point list the curves and diagrams pass around.
#include <algorithm>
#include <vector>

struct CPunkt {
    double x = 0.0;
    double y = 0.0;
    constexpr CPunkt() = default;
    constexpr CPunkt(double ax, double ay) : x(ax), y(ay) {}
    constexpr bool operator==(const CPunkt&) const = default;
};

// Growable array of points with the operations of the framework's array that the curve
// code uses.
class CPunktArray
{
public:
    int GetAnz() const { return int(m_a.size()); }
    int GetSize() const { return int(m_a.size()); }
    int GetUpperBound() const { return int(m_a.size()) - 1; }
    bool IsEmpty() const { return m_a.empty(); }
    int Add(const CPunkt& p)
    {
        m_a.push_back(p);
        return int(m_a.size()) - 1;
    }
    void RemoveAll() { m_a.clear(); }
    void Copy(const CPunktArray& q) { m_a = q.m_a; }
    void SetSize(int n) { m_a.resize(size_t(n < 0 ? 0 : n)); }
    void Reserve(int n) { m_a.reserve(size_t(n < 0 ? 0 : n)); }
    CPunkt& operator[](int i) { return m_a.at(size_t(i)); }
    const CPunkt& operator[](int i) const { return m_a.at(size_t(i)); }
    CPunkt& ElementAt(int i) { return m_a.at(size_t(i)); }
    CPunkt GetAt(int i) const { return m_a.at(size_t(i)); }
    // By x, ascending; points with equal x keep their order.
    void SortiereNachX()
    {
        std::stable_sort(m_a.begin(), m_a.end(), [](const CPunkt& a, const CPunkt& b) { return a.x < b.x; });
    }
    const std::vector<CPunkt>& Daten() const { return m_a; }
    auto begin() const { return m_a.begin(); }
    auto end() const { return m_a.end(); }

private:
    std::vector<CPunkt> m_a;
};
