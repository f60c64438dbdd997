"""An accessibility audit of the page with axe-core (tests/web/node_modules,
installed by scripts/packages.sh) with a result, with a refusal and after
moving the month: no violation of WCAG 2 A and AA nor of axe's best
practices; the language, a phone's width without sideways scrolling, and the
print stylesheet, which prints the month and leaves the controls out.
"""

import json
import os
import unittest
from pathlib import Path

from selenium.webdriver.common.by import By

from browser_fixture import PageTest, wait_until

AXE = Path(os.environ.get("ORBIVANE_AXE", Path(__file__).resolve().parent / "node_modules/axe-core/axe.min.js"))
AXE_TAGS = ["wcag2a", "wcag2aa", "best-practice"]

# A phone's viewport, in CSS pixels.
PHONE_WIDTH, PHONE_HEIGHT = 360, 740

# What a printed page keeps and leaves out.
PRINTED = ["calendario"]
NOT_PRINTED = ["instante", "escala", "agora", "mes-anterior", "mes-seguinte"]


def violation_report(violations):
    return "\n".join(f"{violation['id']} ({violation['impact']}): {violation['help']}: "
                     + "; ".join(" ".join(node["target"]) for node in violation["nodes"])
                     for violation in violations)


class Accessibility(PageTest):
    @classmethod
    def setUpClass(cls):
        if not AXE.is_file():
            raise FileNotFoundError(
                f"{AXE} is missing: scripts/packages.sh installs axe-core into tests/web/node_modules")
        cls.axe_source = AXE.read_text(encoding="utf-8")
        super().setUpClass()

    def audit(self, what):
        """Runs axe-core on the page as it is; fails on any violation."""
        self.driver.execute_script(self.axe_source)
        result = self.driver.execute_async_script(
            "const done = arguments[1];"
            "axe.run(document, {runOnly: {type: 'tag', values: arguments[0]}, resultTypes: ['violations']})"
            "  .then(result => done(JSON.stringify(result.violations)),"
            "        error => done(JSON.stringify(String(error))));",
            AXE_TAGS)
        violations = json.loads(result)
        self.assertIsInstance(violations, list, f"axe-core failed {what}: {violations}")
        self.assertEqual(violations, [], f"{what}:\n{violation_report(violations)}")

    def test_no_violations_with_a_result_a_refusal_and_another_month(self):
        self.open_page("#2022-11-27T12:00:00Z")
        wait_until(self.shown_values, "a result")
        self.assertEqual(self.driver.find_element(By.TAG_NAME, "html").get_attribute("lang"), "pt-BR")
        self.audit("with a result")
        self.type_instant("2100-02-29")
        wait_until(self.refusal_text, "a refusal")
        self.audit("with a refusal")
        self.type_instant("2022-11-27")
        wait_until(self.shown_values, "a result again")
        self.driver.find_element(By.ID, "mes-seguinte").click()
        wait_until(lambda: "dezembro" in self.driver.find_element(By.CSS_SELECTOR, "#calendario caption").text,
                   "the next month")
        self.audit("after moving the month")

    def test_a_phones_width_needs_no_sideways_scrolling(self):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": PHONE_WIDTH, "height": PHONE_HEIGHT, "deviceScaleFactor": 2, "mobile": True})
        try:
            self.open_page("#2022-11-27T12:00:00.123456789Z")
            wait_until(self.shown_values, "a result")
            widths = self.driver.execute_script(
                "return [document.documentElement.scrollWidth, document.documentElement.clientWidth]")
            self.assertLessEqual(widths[0], widths[1], "the page is wider than the phone")
            self.audit("at a phone's width")
        finally:
            self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

    def test_print_keeps_the_month_and_leaves_the_controls_out(self):
        self.open_page("#2022-11-27")
        wait_until(self.shown_values, "a result")
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
        try:
            printed = {element_id: self.driver.find_element(By.ID, element_id).is_displayed()
                       for element_id in PRINTED + NOT_PRINTED}
            self.assertEqual(printed, {element_id: element_id in PRINTED for element_id in printed})
        finally:
            self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})


if __name__ == "__main__":
    unittest.main()
