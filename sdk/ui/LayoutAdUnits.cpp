#include "sdk/ui/LayoutAdUnits.h"

namespace pelmar::ui {

namespace {

std::string m_domenUrlClick;
std::optional<LayoutAdUnits::AdUnitSize> m_bannerSizeIO;
std::optional<LayoutAdUnits::AdUnitSize> m_bannerSize;
std::optional<LayoutAdUnits::AdUnitSize> m_interSize;

}  // namespace

void LayoutAdUnits::SetUrlDomins(const std::string& _domenUrlClick) {
    if (!_domenUrlClick.empty()) m_domenUrlClick = _domenUrlClick;
}

const std::string& LayoutAdUnits::_domenUrlClick() { return m_domenUrlClick; }

void LayoutAdUnits::Set(float _banner_IO_Screen_H, float _banner_IO_Screen_W, float _banner_Icon_H,
                        float _banner_Screen_H, float _banner_Screen_W) {
    m_bannerSizeIO.emplace(0.f, _banner_IO_Screen_H, _banner_IO_Screen_W);
    m_bannerSize.emplace(_banner_Icon_H, _banner_Screen_H, _banner_Screen_W);
}

void LayoutAdUnits::Set(float _inter_Icon_H, float _inter_Screen_H, float _inter_Screen_W) {
    m_interSize.emplace(_inter_Icon_H, _inter_Screen_H, _inter_Screen_W);
}

const std::optional<LayoutAdUnits::AdUnitSize>& LayoutAdUnits::_bannerSizeIO() { return m_bannerSizeIO; }

const std::optional<LayoutAdUnits::AdUnitSize>& LayoutAdUnits::_bannerSize() { return m_bannerSize; }

const std::optional<LayoutAdUnits::AdUnitSize>& LayoutAdUnits::_interSize() { return m_interSize; }

}  // namespace pelmar::ui
