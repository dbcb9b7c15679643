// The teacher's page as a teacher sees it, in headless Chromium at 1366 x 768
// (a school laptop's screen): before anything is dropped, while a class is
// checked, with the class report, and the report printed to PDF as its print
// button prints it:
//   NAVILO_WEB=DOSSIER node outils/captures_enseignant.js SORTIE
const fs = require("fs");
const path = require("path");
const { chromium } = require("playwright-core");

const [sortie] = process.argv.slice(2);
const dossier = process.env.NAVILO_WEB;
const fixtures = path.join(__dirname, "..", "..", "tests", "check", "fixtures");

(async () => {
  fs.mkdirSync(sortie, { recursive: true });
  const root = process.getuid && process.getuid() === 0;
  const b = await chromium.launch({ executablePath: "/usr/bin/chromium", args: root ? ["--no-sandbox"] : [] });
  const page = await b.newPage({ viewport: { width: 1366, height: 768 } });
  await page.goto("file://" + path.join(dossier, "enseignant.html"));
  await page.getByText("Réglages").click();
  await page.screenshot({ path: path.join(sortie, "enseignant-accueil.png") });
  await page.locator("#ChoixDossier").setInputFiles(fixtures);
  await page.locator("#resultat").waitFor();
  await page.frameLocator("#Bilan").getByRole("heading", { name: "La classe", exact: true }).waitFor();
  await page.screenshot({ path: path.join(sortie, "enseignant-bilan.png") });
  await page.locator("#Bilan").scrollIntoViewIfNeeded();
  await page.screenshot({ path: path.join(sortie, "enseignant-bilan-cadre.png") });
  // The report alone, printed by the browser.
  const [telechargement] = await Promise.all([page.waitForEvent("download"),
    page.getByRole("link", { name: /Télécharger le bilan/ }).click()]);
  const html = path.join(sortie, "bilan.html");
  await telechargement.saveAs(html);
  const rapport = await b.newPage();
  await rapport.goto("file://" + html);
  await rapport.pdf({ path: path.join(sortie, "bilan.pdf"), format: "A4" });
  await b.close();
})();
