// A catalogue answer that is not one JSON text is no catalogue: no icon is fetched or written, the
// cached icons stay as they were, and the catalogue stays busy for the run, as for a catalogue of
// the wrong shape. Each body would otherwise be a good catalogue naming one missing icon.
#include <gtest/gtest.h>

#include <string>

#include "Classes/plugins/ads/GoodsCatalogue.h"
#include "engine/net/HttpClient.h"
#include "tests/game/ads/NotJsonForms.h"
#include "tests/game/moreapp/MoreAppsStage.h"

namespace moreapp_testing {
namespace {

using ads_testing::JsonForm;

class CatalogueFormTest : public MoreAppsStage, public ::testing::WithParamInterface<JsonForm> {
 protected:
  std::string catalogueWith(const JsonForm& form) const {
    return std::string("{\"code\":\"0\",\"obj\":{\"") + goods_catalogue::kNewGoodsGroup +
           "\":[{\"image_path\":\"" + iconAddress("a") + "\",\"rank\":" + form.number +
           ",\"name\":\"" + form.text + "\"}" + form.listEnd + "]" + form.objectEnd + "}}" +
           form.after;
  }

  // An icon an earlier run cached, and the one the answer names.
  void script(const JsonForm& form) {
    cacheFile(iconName("b"), "icon b");
    service.script(kGoodsPath, Reply{200, catalogueWith(form)});
    scriptIcons({"a"}, resourceBytes("moreapp/more_icon_default.png"));
  }
};

TEST_P(CatalogueFormTest, IsNoCatalogue) {
  script(GetParam());
  catalogue();
  deliver(1);
  EXPECT_EQ(engine::HttpClient::instance().inFlight(), 0u) << "no icon asked for";
  EXPECT_TRUE(service.requestsOf("/icons/").empty());
  EXPECT_FALSE(cachedFile(iconName("a")).has_value());
  EXPECT_EQ(cachedFile(iconName("b")), "icon b");
  EXPECT_TRUE(catalogue()->getIconsArray().empty());
  EXPECT_EQ(catalogue()->getFolderFiles(), std::vector<std::string>{iconName("b")});
  EXPECT_TRUE(catalogue()->isBusy());
}

INSTANTIATE_TEST_SUITE_P(NotJson, CatalogueFormTest,
                         ::testing::ValuesIn(ads_testing::kNotJsonForms),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CatalogueFormTest, AWellFormedAnswerAtTheEdgesOfTheGrammarIsTakenAsBefore) {
  script(ads_testing::kWellFormedForm);
  catalogue();
  deliverUntilIdle();
  EXPECT_EQ(service.requestsOf("/icons/").size(), 1u);
  EXPECT_TRUE(cachedFile(iconName("a")).has_value());
  EXPECT_EQ(catalogue()->getIconsArray(), std::vector<std::string>{iconName("a")});
  EXPECT_FALSE(catalogue()->isBusy());
}

}  // namespace
}  // namespace moreapp_testing
