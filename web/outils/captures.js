// Pictures of the page in headless Chromium, in manual mode and in a pilot
// run, at the given sizes of the browser window:
//   NAVILO_WEB=DOSSIER node outils/captures.js SORTIE 1280x1024 1920x1080
const fs = require("fs");
const path = require("path");
const { chromium } = require("playwright-core");

const [sortie, ...tailles] = process.argv.slice(2);
const dossier = process.env.NAVILO_WEB;
const exemple = path.join(__dirname, "..", "..", "tests", "check", "fixtures", "EXEMPLE.PRG");

(async () => {
  const root = process.getuid && process.getuid() === 0;
  const b = await chromium.launch({ executablePath: "/usr/bin/chromium", args: root ? ["--no-sandbox"] : [] });
  for (const t of tailles) {
    const [width, height] = t.split("x").map(Number);
    const page = await b.newPage({ viewport: { width, height } });
    await page.goto("file://" + path.join(dossier, "index.html"));
    await page.locator("#Apropos1 .ok").click();
    await page.locator("#BtBateauG").click();
    await page.waitForFunction(() => window.navilo.etat().etat[0] === 0);
    await page.locator("#BtFermeVanne2").click();
    await page.waitForFunction(() => window.navilo.etat().etat[0] === 0);
    await page.locator("#BtOuvreVanne1").click();
    await page.waitForFunction(() => window.navilo.etat().etat[1] === 0 && window.navilo.etat().etat[0] === 0);
    await page.waitForTimeout(100);
    await page.screenshot({ path: path.join(sortie, `web-manuel-${t}.png`) });
    await page.locator("#BtRaz").click();
    await page.locator("#Interrupteur").click();
    // The file is dropped once the page is in programming mode.
    await page.waitForFunction(() => window.navilo.etat().etat[8] === 1 && !document.querySelector("dialog[open]"));
    const octets = [...fs.readFileSync(exemple)];
    await page.evaluate((o) => {
      const dt = new DataTransfer();
      dt.items.add(new File([new Uint8Array(o)], "EXEMPLE.PRG"));
      document.body.dispatchEvent(new DragEvent("drop", { dataTransfer: dt, bubbles: true }));
    }, octets);
    await page.waitForFunction(() => document.title.endsWith("EXEMPLE.PRG"));
    await page.locator("#BtPilote").click();
    await page.locator("#BtBateauG").click();
    await page.waitForFunction(() => window.navilo.etat().ListeProgItems.index === 5, null, { timeout: 30000 });
    await page.waitForTimeout(600);
    await page.screenshot({ path: path.join(sortie, `web-pilotage-${t}.png`) });
    await page.close();
  }
  await b.close();
})();
