// The pupil's work across a reload or a closed tab: kept in the browser's
// storage and offered back at the next opening, the browser's own question
// before changes not saved are lost, and a save that always downloads. From a
// file: address and over http.
const fs = require("fs");
const http = require("http");
const path = require("path");
const { test, expect } = require("@playwright/test");
const { adresse, dossier, fixtures, prgNatif, programmation, ecrit, outil } = require("./aide");

// The built folder served over http.
async function servir() {
  const serveur = http.createServer((req, res) => {
    const nom = path.basename(new URL(req.url, "http://x").pathname) || "index.html";
    const chemin = path.join(dossier, nom);
    if (!fs.existsSync(chemin)) return res.writeHead(404).end();
    const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css" };
    res.writeHead(200, { "Content-Type": types[path.extname(nom)] || "application/octet-stream" });
    res.end(fs.readFileSync(chemin));
  });
  await new Promise((r) => serveur.listen(0, "127.0.0.1", r));
  return { adresse: `http://127.0.0.1:${serveur.address().port}/`, ferme: () => serveur.close() };
}

// The start-up box closed with its OK; then the page's question, if it asks one.
async function demarre(page) {
  const apropos = page.locator("#Apropos1");
  await expect(apropos).toBeVisible();
  await apropos.getByRole("button", { name: "OK" }).click();
  await expect(apropos).toBeHidden();
}

const question = (page) => page.getByRole("dialog", { name: "Confirmation" });

// No question comes: the page keeps the work from now on, with no box open.
async function sansQuestion(page) {
  await expect.poll(() => page.evaluate(() => window.navilo.travail().garde)).toBe(true);
  await expect(page.locator("dialog[open]")).toHaveCount(0);
}

const listing = (page) =>
  page.locator("#ListeProg [role=option]").evaluateAll((o) => o.map((e) => e.textContent));

async function enregistreSous(page, nom, delai = 1000) {
  await outil(page, "Enregistrer Sous...");
  await expect(page.locator("#DlgFichier")).toBeVisible();
  await page.locator("#nomFichier").fill(nom);
  const telechargement = page.waitForEvent("download", { timeout: delai });
  await page.locator("#fichierOK").click();
  const d = await telechargement;
  return { nom: d.suggestedFilename(), octets: fs.readFileSync(await d.path()) };
}

// What the window shows of the work: the caption, the tab and both listings.
async function travail(page) {
  // The listing as the page draws what the core holds.
  const dessine = () => page.evaluate(() => window.navilo.etat().ListeProgItems.items);
  await expect.poll(async () => await listing(page)).toEqual(await dessine());
  const onglet = await page.locator("#TabSet1 [aria-selected=true]").textContent();
  const montre = await listing(page);
  const autre = onglet === "arrive gauche" ? "arrive droite" : "arrive gauche";
  // Each tab's listing once the page has drawn it.
  const vers = async (nom) => {
    await page.getByRole("tab", { name: nom }).click();
    await expect(page.getByRole("tab", { name: nom })).toHaveAttribute("aria-selected", "true");
  };
  await vers(autre);
  const cache = await listing(page);
  await vers(onglet);
  return { titre: await page.title(), onglet, montre, cache };
}

for (const par of ["file", "http"]) {
  test.describe(`depuis une adresse ${par}:`, () => {
    let serveur = null;
    let ici = adresse;
    test.beforeAll(async () => {
      if (par === "http") {
        serveur = await servir();
        ici = serveur.adresse;
      }
    });
    test.afterAll(() => serveur?.ferme());

    test("le travail revient après un rechargement si l'élève le veut, ou est oublié", async ({ page }) => {
      const erreurs = [];
      page.on("pageerror", (e) => erreurs.push(e.message));
      // The reload goes on past the browser's leave question.
      page.on("dialog", (d) => d.accept());
      await page.goto(ici);
      await demarre(page);
      await sansQuestion(page);
      await programmation(page);
      // Three lines on the left, a file name, two lines on the right.
      await ecrit(page, [["#LbAction", 1], ["#LbCond", 6], ["#LbAction", 9]]);
      await enregistreSous(page, "DUPONT");
      await page.getByRole("tab", { name: "arrive droite" }).click();
      await ecrit(page, [["#LbAction", 3], ["#LbCond", 8]]);
      const avant = await travail(page);
      expect(avant.titre).toBe("Navilo V1.4 - Mode Programmation - DUPONT.PRG");
      expect(avant.onglet).toBe("arrive droite");
      expect(avant.montre[1]).toBe("  jusqu'à Porte 2 Ouverte");

      await page.reload();
      await demarre(page);
      const q = question(page);
      await expect(q).toBeVisible();
      await expect(q).toContainText("Veux-tu les reprendre ?");
      await expect(q.getByRole("button", { name: "Oui" })).toBeFocused();
      await q.getByRole("button", { name: "Oui" }).click();
      await expect(q).toBeHidden();
      await expect(page).toHaveTitle(avant.titre);
      expect(await travail(page)).toEqual(avant);
      // The file's own name, as before the reload: saved without a dialog.
      const telechargement = page.waitForEvent("download", { timeout: 1000 });
      await outil(page, "Enregistrer le Programme");
      const d = await telechargement;
      expect(d.suggestedFilename()).toBe("DUPONT.PRG");
      const octets = fs.readFileSync(await d.path());
      expect(octets.equals(prgNatif("reecrit", await d.path()))).toBe(true);
      expect(octets.toString("latin1").split("\r\n").slice(26, 28)).toEqual(["eOPD", "tP2O"]);

      // "Non": the empty start, and nothing is asked at the next opening.
      await page.getByRole("tab", { name: "arrive gauche" }).click();
      await ecrit(page, [["#LbAction", 0]]);
      await page.reload();
      await demarre(page);
      await question(page).getByRole("button", { name: "Non" }).click();
      await expect(page).toHaveTitle("Navilo V1.4 - Mode Manuel");
      await programmation(page);
      expect(await listing(page)).toEqual(Array(25).fill(""));
      await expect(page).toHaveTitle("Navilo V1.4 - Mode Programmation - ");
      await page.reload();
      await demarre(page);
      await sansQuestion(page);
      expect(erreurs).toEqual([]);
    });

    test("fermer avec des changements non enregistrés fait poser la question du navigateur", async ({ page, context }) => {
      await page.goto(ici);
      await demarre(page);
      await sansQuestion(page);
      await programmation(page);
      await ecrit(page, [["#LbAction", 1]]);
      await expect.poll(() => page.evaluate(() => window.navilo.travail().modifie)).toBe(true);
      const dialogue = page.waitForEvent("dialog");
      await page.close({ runBeforeUnload: true });
      const d = await dialogue;
      expect(d.type()).toBe("beforeunload");
      await d.accept();

      // Saved: the tab closes without a word.
      const seconde = await context.newPage();
      const vus = [];
      seconde.on("dialog", (q) => {
        vus.push(q.type());
        q.accept();
      });
      await seconde.goto(ici);
      await demarre(seconde);
      await question(seconde).getByRole("button", { name: "Non" }).click();
      await programmation(seconde);
      await ecrit(seconde, [["#LbAction", 1], ["#LbCond", 6]]);
      await enregistreSous(seconde, "MARTIN");
      await expect.poll(() => seconde.evaluate(() => window.navilo.travail().modifie)).toBe(false);
      const fermee = seconde.waitForEvent("close");
      await seconde.close({ runBeforeUnload: true });
      await fermee;
      expect(vus).toEqual([]);
    });
  });
}

test("« Enregistrer Sous... » sur le nom du fichier courant télécharge aussitôt, les octets du bureau", async ({ page }) => {
  await page.goto(adresse);
  await demarre(page);
  await programmation(page);
  const f = path.join(fixtures, "EXEMPLE.PRG");
  await outil(page, "Ouvrir un Programme");
  await page.locator("#choixFichier").setInputFiles(f);
  await expect(page).toHaveTitle("Navilo V1.4 - Mode Programmation - EXEMPLE.PRG");
  // Twice: the window shows the same before and after each save.
  for (let n = 0; n < 2; n++) {
    const d = await enregistreSous(page, "EXEMPLE.PRG");
    expect(d.nom).toBe("EXEMPLE.PRG");
    expect(d.octets.equals(prgNatif("reecrit", f))).toBe(true);
  }
});

// Where the browser gives no storage, or no room in it, the page works as
// before and keeps nothing, without an error.
for (const [nom, refus] of [
  ["sans stockage", () => Object.defineProperty(window, "localStorage", {
    get() { throw new DOMException("refusé", "SecurityError"); } })],
  ["stockage plein", () => { Storage.prototype.setItem = function () {
    throw new DOMException("plein", "QuotaExceededError"); }; }],
]) {
  test(`${nom} : la page marche et ne demande rien`, async ({ page }) => {
    const erreurs = [];
    page.on("pageerror", (e) => erreurs.push(e.message));
    page.on("dialog", (d) => d.accept());
    await page.addInitScript(refus);
    await page.goto(adresse);
    await demarre(page);
    await sansQuestion(page);
    await programmation(page);
    await ecrit(page, [["#LbAction", 1], ["#LbCond", 6]]);
    expect((await listing(page)).slice(0, 2)).toEqual(["0 Ouvrir Porte 1", "  jusqu'à Porte 1 Ouverte"]);
    await page.reload();
    await demarre(page);
    await sansQuestion(page);
    expect(erreurs).toEqual([]);
  });
}
