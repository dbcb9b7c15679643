// The web edition as a teacher gets it: the release zip, unzipped into a
// folder whose path holds a blank and accents (a USB stick named by hand),
// opened from a file: address.
const fs = require("fs");
const os = require("os");
const path = require("path");
const url = require("url");
const { execFileSync } = require("child_process");
const { test, expect } = require("@playwright/test");
const { dossier, etat, finDuMouvement } = require("./aide");

const zip = process.env.NAVILO_ZIP;
const racineSources = path.resolve(__dirname, "..", "..");

// Every file under a folder, as paths relative to it, sorted.
function fichiers(d, sous = "") {
  return fs.readdirSync(path.join(d, sous), { withFileTypes: true }).flatMap((e) =>
    e.isDirectory() ? fichiers(d, path.join(sous, e.name)) : [path.join(sous, e.name)]).sort();
}

test.describe("le zip de l'édition web", () => {
  let base, racine;
  test.beforeEach(() => {
    if (!zip) throw new Error("NAVILO_ZIP : le zip qu'écrit scripts/zip_web.sh");
    base = fs.mkdtempSync(path.join(os.tmpdir(), "navilo-zip-"));
    const cible = path.join(base, "Clé USB", "Écluse de la 4e B");
    fs.mkdirSync(cible, { recursive: true });
    execFileSync("unzip", ["-q", zip, "-d", cible]);
    const dossiers = fs.readdirSync(cible);
    expect(dossiers).toHaveLength(1);
    racine = path.join(cible, dossiers[0]);
  });
  test.afterEach(() => fs.rmSync(base, { recursive: true, force: true }));

  test("il tient tout le dossier web, la page des enseignants et la licence, datés de la version", async () => {
    expect(fichiers(racine)).toEqual([...fichiers(dossier), "LICENCE.txt", "LISEZMOI.html"].sort());
    for (const f of fichiers(dossier)) {
      expect(fs.readFileSync(path.join(racine, f)).equals(fs.readFileSync(path.join(dossier, f)))).toBe(true);
    }
    // Each entry dated by the release, in UTC, with no extra field (owner, times).
    const epoch = Number(execFileSync(path.join(racineSources, "scripts", "date_publication.sh")));
    const jour = new Date(epoch * 1000).toISOString().replace(/[-:]/g, "").replace("T", ".").slice(0, 15);
    const dates = execFileSync("zipinfo", ["-T", "-s", zip]).toString().split("\n")
      .filter((l) => /^-/.test(l)).map((l) => l.split(/\s+/)[6]);
    expect(dates.length).toBe(fichiers(racine).length);
    expect(new Set(dates)).toEqual(new Set([jour]));
    const details = execFileSync("zipinfo", ["-v", zip]).toString();
    expect(details.match(/length of extra field:\s+(\d+)/g).every((l) => / 0$/.test(l))).toBe(true);
  });

  test("la page s'ouvre depuis le fichier décompressé et une péniche passe de la gauche", async ({ page }) => {
    const lisezmoi = url.pathToFileURL(path.join(racine, "LISEZMOI.html")).href;
    await page.goto(lisezmoi);
    await expect(page.getByRole("heading", { name: "Quel fichier ouvrir" })).toBeVisible();
    await expect(page.locator("body")).toContainText("Téléchargements");

    await page.clock.install();
    await page.goto(url.pathToFileURL(path.join(racine, "index.html")).href);
    await expect(page).toHaveTitle(/^Navilo V[0-9.]+ - Mode Manuel$/);
    const apropos = page.getByRole("dialog", { name: "A propos.." });
    await expect(apropos).toBeVisible();
    await apropos.getByRole("button", { name: "OK" }).click();
    await expect(apropos).toBeHidden();
    await page.getByRole("button", { name: "arrive gauche" }).click();
    await expect(page.locator("#TexteEtat")).toHaveText(" La péniche arrive");
    await finDuMouvement(page);
    for (const bouton of ["BtFermeVanne2", "BtOuvreVanne1", "BtOuvreP1", "BtBateauAv", "BtFermeP1",
      "BtFermeVanne1", "BtOuvreVanne2", "BtOuvreP2", "BtBateauAv", "BtFermeP2"]) {
      await page.locator("#" + bouton).click();
      await finDuMouvement(page);
    }
    const s = await etat(page);
    // The barge has left on the right, the chamber full, both gates shut.
    expect(s.etat).toEqual([0, 1, 1, 1, 1, 0, 5, s.etat[7], 0]);
  });
});
