// The teacher's page in headless Chromium from a file: address: the class
// report and workbook it makes from what the teacher drops or picks, against
// navilo-check's --html, --tableur and --grafcet on the same files.
const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const { execFileSync } = require("child_process");
const { test, expect } = require("@playwright/test");
const fflate = require("fflate");
const { dossier, fixtures } = require("./aide");

const adresse = "file://" + path.join(dossier, "enseignant.html");
const natif = process.env.NAVILO_NATIF || path.join(__dirname, "..", "..", "build", "bin");
const noms = fs.readdirSync(fixtures).filter((n) => /\.prg$/i.test(n)).sort();

// navilo-check run in dir on args; its report, workbook and charts.
function navilocheck(dir, args) {
  const sortie = fs.mkdtempSync(path.join(os.tmpdir(), "navilo-enseignant-"));
  const html = path.join(sortie, "bilan.html"), xlsx = path.join(sortie, "bilan.xlsx");
  const grafcet = path.join(sortie, "grafcet");
  fs.mkdirSync(grafcet);
  try {
    execFileSync(path.join(natif, "navilo-check"),
      ["--html", html, "--tableur", xlsx, "--grafcet", grafcet, ...args],
      { cwd: dir, stdio: ["ignore", "ignore", "pipe"] });
  } catch (e) {
    if (e.status !== 1) throw e;  // 1: some barge did not pass
  }
  const graphes = {};
  if (fs.existsSync(grafcet)) {
    for (const n of fs.readdirSync(grafcet)) graphes[n] = fs.readFileSync(path.join(grafcet, n), "utf8");
  }
  const r = { html: fs.readFileSync(html), xlsx: fs.readFileSync(xlsx), graphes };
  fs.rmSync(sortie, { recursive: true });
  return r;
}

// The workbook's cells (shared strings resolved, numbers as numbers), its
// column widths, its frozen pane, its filter and its date.
function classeur(octets) {
  const z = fflate.unzipSync(new Uint8Array(octets));
  const texte = (n) => fflate.strFromU8(z[n]);
  const decode = (s) => s.replace(/&lt;/g, "<").replace(/&gt;/g, ">").replace(/&quot;/g, '"')
    .replace(/&#(\d+);/g, (_, n) => String.fromCodePoint(Number(n))).replace(/&amp;/g, "&");
  const chaines = [...texte("xl/sharedStrings.xml").matchAll(/<si><t[^>]*>([^<]*)<\/t><\/si>/g)]
    .map((m) => decode(m[1]));
  const feuille = texte("xl/worksheets/sheet1.xml");
  const cellules = {};
  for (const m of feuille.matchAll(/<c r="([A-Z]+\d+)"([^>]*)>(?:<v>([^<]*)<\/v>)?<\/c>/g)) {
    const partagee = / t="s"/.test(m[2]);
    cellules[m[1]] = partagee ? chaines[Number(m[3])] : Number(m[3]);
  }
  return {
    cellules,
    largeurs: [...feuille.matchAll(/<col [^>]*width="([^"]+)"/g)].map((m) => Number(m[1])),
    volet: (feuille.match(/<pane [^>]*>/) || [""])[0],
    filtre: (feuille.match(/<autoFilter ref="([^"]+)"/) || [])[1],
    date: (texte("docProps/core.xml").match(/<dcterms:created[^>]*>([^<]+)</) || [])[1],
  };
}

async function ouvre(page) {
  const erreurs = [];
  page.on("pageerror", (e) => erreurs.push(e.message));
  await page.goto(adresse);
  await expect(page.getByRole("heading", { name: "Les fichiers des élèves" })).toBeVisible();
  return erreurs;
}

async function telecharge(page, locator) {
  const [d] = await Promise.all([page.waitForEvent("download"), locator.click()]);
  return fs.readFileSync(await d.path());
}

// The page's report, workbook and charts, once its check has ended.
async function resultats(page) {
  await expect(page.locator("#resultat")).toBeVisible({ timeout: 60000 });
  const html = await telecharge(page, page.getByRole("link", { name: /Télécharger le bilan/ }));
  const xlsx = await telecharge(page, page.getByRole("link", { name: /Télécharger le classeur/ }));
  const zip = fflate.unzipSync(new Uint8Array(
    await telecharge(page, page.getByRole("button", { name: /Télécharger les GRAFCET/ }))));
  const graphes = {};
  for (const [n, o] of Object.entries(zip)) graphes[n] = fflate.strFromU8(o);
  return { html, xlsx, graphes };
}

function egaux(page, attendu, { cheminsGraphes = (n) => n } = {}) {
  expect(page.html.toString("utf8")).toBe(attendu.html.toString("utf8"));
  expect(Buffer.compare(page.html, attendu.html)).toBe(0);
  const a = classeur(page.xlsx), b = classeur(attendu.xlsx);
  expect(Object.keys(a.cellules).length).toBeGreaterThan(17);
  expect(a).toEqual(b);
  // Each chart as --grafcet writes it, under the file's folder.
  const graphes = {};
  for (const [n, svg] of Object.entries(page.graphes)) {
    if (!(cheminsGraphes(n) in graphes)) graphes[cheminsGraphes(n)] = svg;
  }
  expect(Object.keys(graphes).length).toBeGreaterThan(0);
  expect(graphes).toEqual(attendu.graphes);
}

// Files and folders of the disk dragged onto the page and dropped, as the
// browser's input makes it (CDP Input.dispatchDragEvent).
async function depose(page, chemins) {
  const cdp = await page.context().newCDPSession(page);
  const data = { items: [], files: chemins, dragOperationsMask: 1 };
  for (const type of ["dragEnter", "dragOver", "drop"]) {
    await cdp.send("Input.dispatchDragEvent", { type, x: 400, y: 150, data });
  }
}

// Where a member's local header and its entry in the central directory start.
function enteteDe(zip, signature, decalage, nom) {
  for (let p = 0; p + 4 <= zip.length; p++) {
    if (zip.readUInt32LE(p) === signature && zip.toString("latin1", p + decalage, p + decalage + nom.length) === nom) return p;
  }
  throw new Error(nom + " absent de l'archive");
}
const localDe = (zip, nom) => enteteDe(zip, 0x04034b50, 30, nom);
const centralDe = (zip, nom) => enteteDe(zip, 0x02014b50, 46, nom);

const zipDesFixtures = () =>
  fflate.zipSync(Object.fromEntries(noms.map((n) => [n, fs.readFileSync(path.join(fixtures, n))])));

test.describe("la page de l'enseignant", () => {
  test("un dossier choisi donne le bilan et le classeur de navilo-check sur ce dossier", async ({ page }) => {
    const erreurs = await ouvre(page);
    await page.locator("#ChoixDossier").setInputFiles(fixtures);
    const r = await resultats(page);
    const attendu = navilocheck(path.dirname(fixtures), [path.basename(fixtures)]);
    egaux(r, attendu, { cheminsGraphes: (n) => path.basename(n) });
    await expect(page.locator("#Etat")).toHaveText(noms.length + " fichiers vérifiés.");
    // EXEMPLE.PRG and PERTE.PRG pass on both sides.
    await expect(page.locator("#Resume")).toHaveText(
      noms.length + " fichiers vérifiés, dont 2 où la péniche passe des deux côtés.");
    // The report shown is the same document.
    const cadre = page.frameLocator("#Bilan");
    await expect(cadre.getByRole("heading", { name: "La classe", exact: true })).toBeVisible();
    await expect(cadre.getByRole("heading", { name: "fixtures/ALARME.PRG" })).toBeAttached();
    // "Imprimer le bilan…" prints that document, as the browser prints --html's.
    await page.evaluate(() => {
      document.getElementById("Bilan").contentWindow.print = () => (window.imprime = true);
    });
    await page.getByRole("button", { name: "Imprimer le bilan…" }).click();
    expect(await page.evaluate(() => window.imprime)).toBe(true);
    expect(erreurs).toEqual([]);
  });

  test("servie par http, la page vérifie de même", async ({ page }) => {
    const serveur = http.createServer((req, res) => {
      const nom = path.join(dossier, path.basename(decodeURIComponent(req.url.split("?")[0])));
      if (!fs.existsSync(nom)) {
        res.writeHead(404).end();
        return;
      }
      const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css" };
      res.writeHead(200, { "Content-Type": types[path.extname(nom)] + ";charset=utf-8" });
      res.end(fs.readFileSync(nom));
    });
    await new Promise((r) => serveur.listen(0, "127.0.0.1", r));
    try {
      await page.goto(`http://127.0.0.1:${serveur.address().port}/enseignant.html`);
      await page.locator("#ChoixDossier").setInputFiles(fixtures);
      const r = await resultats(page);
      expect(Buffer.compare(r.html, navilocheck(path.dirname(fixtures), ["fixtures"]).html)).toBe(0);
    } finally {
      serveur.close();
    }
  });

  test("un dossier déposé donne le bilan et le classeur de navilo-check sur ce dossier", async ({ page }) => {
    await ouvre(page);
    await depose(page, [fixtures]);
    egaux(await resultats(page), navilocheck(path.dirname(fixtures), [path.basename(fixtures)]),
      { cheminsGraphes: (n) => path.basename(n) });
  });

  test("un dossier déposé : la page le dit dès le dépôt, et un fichier que le navigateur ne donne pas est dit illisible, les autres vérifiés", async ({ page }) => {
    await ouvre(page);
    // The browser holds the files back: the progress is shown meanwhile.
    await page.evaluate(() => {
      FileSystemFileHandle.prototype.getFile = () => new Promise(() => {});
    });
    await depose(page, [fixtures]);
    await expect(page.getByRole("progressbar", { name: "Vérification" })).toBeVisible();
    await expect(page.locator("#Etat")).toHaveText("Lecture des fichiers…");
    await page.reload();
    // Now it refuses one of them, as when the file went away since the drop.
    await page.evaluate(() => {
      const vrai = FileSystemFileHandle.prototype.getFile;
      FileSystemFileHandle.prototype.getFile = function () {
        return this.name === "DEMI.PRG" ? Promise.reject(new DOMException("parti", "NotFoundError"))
          : vrai.call(this);
      };
    });
    await depose(page, [fixtures]);
    await expect(page.locator("#Etat")).toHaveText(noms.length - 1 + " fichiers vérifiés.");
    await expect(page.getByRole("region", { name: "Fichiers non vérifiés" }).getByRole("listitem"))
      .toHaveText(["fixtures/DEMI.PRG : illisible, non vérifié."]);
  });

  test("des fichiers choisis donnent le bilan de navilo-check sur ces fichiers", async ({ page }) => {
    await ouvre(page);
    await page.locator("#ChoixFichiers").setInputFiles(noms.map((n) => path.join(fixtures, n)));
    const r = await resultats(page);
    egaux(r, navilocheck(fixtures, noms));
  });

  test("des archives déposées : l'une donne le bilan du dossier qu'elle contient ; une archive abîmée, piégée, chiffrée ou imbriquée est dite en français", async ({ page }) => {
    await ouvre(page);
    const bonne = zipDesFixtures();
    const abimee = Buffer.from(bonne).subarray(0, bonne.length - 40);
    // A bomb: one member that inflates far past its compressed size.
    const bombe = fflate.zipSync({ "ENORME.PRG": [new Uint8Array(64 << 20), { level: 9 }] });
    // An encrypted member: its flag set in both of its headers.
    const chiffree = Buffer.from(fflate.zipSync({ "SECRET.PRG": fs.readFileSync(path.join(fixtures, "EXEMPLE.PRG")),
      "interne.zip": zipDesFixtures() }));
    for (let p = 0; p + 4 <= chiffree.length; p++) {
      const sig = chiffree.readUInt32LE(p);
      if (sig === 0x04034b50 && chiffree.toString("latin1", p + 30, p + 40) === "SECRET.PRG") chiffree[p + 6] |= 1;
      if (sig === 0x02014b50 && chiffree.toString("latin1", p + 46, p + 56) === "SECRET.PRG") chiffree[p + 8] |= 1;
    }
    const d = fs.mkdtempSync(path.join(os.tmpdir(), "navilo-zips-"));
    const zips = { "abîmée.zip": abimee, "fixtures.zip": bonne, "bombe.zip": bombe, "chiffrée.zip": chiffree };
    for (const [nom, o] of Object.entries(zips)) fs.writeFileSync(path.join(d, nom), o);
    await depose(page, Object.keys(zips).map((n) => path.join(d, n)));
    const r = await resultats(page);
    fs.rmSync(d, { recursive: true });
    const attendu = navilocheck(path.dirname(fixtures), [path.basename(fixtures)]);
    expect(r.html.toString("utf8")).toBe(attendu.html.toString("utf8"));
    expect(classeur(r.xlsx).cellules).toEqual(classeur(attendu.xlsx).cellules);
    const remarques = page.locator("#ListeRemarques li");
    await expect(remarques).toHaveText([
      "abîmée.zip : ce n'est pas une archive zip lisible (abîmée ?), non ouverte.",
      /^bombe\.zip : refusée, ses fichiers décompressés feraient 64 Mo pour \d+ Ko compressés \(archive piégée \?\)\.$/,
      "interne.zip dans chiffrée.zip : archive dans l'archive, non ouverte (déposez-la à part).",
      "chiffrée/SECRET.PRG : chiffré dans l'archive (mot de passe), non vérifié.",
    ]);
  });

  // A zip whose directory is sound but one member is not what it says: the
  // page's French line for that member, and the rest of the archive checked
  // as navilo-check checks the folder it holds without that member.
  const archivesPiegees = [
    {
      nom: "un membre abîmé (son CRC faux) est refusé",
      membre: "EXEMPLE.PRG",
      fabrique: () => {
        // EXEMPLE.PRG stored as it stands, so that a byte of its text can be
        // changed under its CRC.
        const zip = Buffer.from(fflate.zipSync(Object.fromEntries(noms.map((n) =>
          [n, n === "EXEMPLE.PRG" ? [fs.readFileSync(path.join(fixtures, n)), { level: 0 }]
            : fs.readFileSync(path.join(fixtures, n))]))));
        const p = localDe(zip, "EXEMPLE.PRG");
        zip[p + 30 + zip.readUInt16LE(p + 26) + zip.readUInt16LE(p + 28) + 20] ^= 0x20;
        return zip;
      },
      remarque: "fixtures/EXEMPLE.PRG : abîmé dans l'archive, non vérifié.",
    },
    {
      nom: "un membre compressé dont le CRC est faux est refusé",
      membre: "EXEMPLE.PRG",
      fabrique: () => {
        const zip = Buffer.from(zipDesFixtures());
        for (const p of [localDe(zip, "EXEMPLE.PRG") + 14, centralDe(zip, "EXEMPLE.PRG") + 16]) {
          zip.writeUInt32LE(zip.readUInt32LE(p) ^ 1, p);
        }
        return zip;
      },
      remarque: "fixtures/EXEMPLE.PRG : abîmé dans l'archive, non vérifié.",
    },
    // Zeros that both headers say are 2,000 bytes: the archive's sizes look
    // sound, only inflating it shows what it is. 96 MB make 96 KB compressed,
    // inflated a piece at a time; 8 MB make 8 KB, inflated in one go.
    ...[96, 8].map((mo) => ({
      nom: `un membre qui ment sur sa taille (${mo} Mo de zéros) est arrêté à 1 Mo décompressé`,
      membre: "ENORME.PRG",
      fabrique: () => {
        const zip = Buffer.from(fflate.zipSync({ ...Object.fromEntries(noms.map((n) =>
          [n, fs.readFileSync(path.join(fixtures, n))])),
        "ENORME.PRG": [new Uint8Array(mo << 20), { level: 9 }] }));
        zip.writeUInt32LE(2000, localDe(zip, "ENORME.PRG") + 22);
        zip.writeUInt32LE(2000, centralDe(zip, "ENORME.PRG") + 24);
        return zip;
      },
      remarque: "fixtures/ENORME.PRG : plus de 1 Mo, trop grand pour un programme de pilotage, non vérifié.",
    })),
  ];
  for (const cas of archivesPiegees) {
    test("dans une archive saine, " + cas.nom + " en français, et les autres fichiers sont vérifiés", async ({ page }) => {
      const d = fs.mkdtempSync(path.join(os.tmpdir(), "navilo-piege-"));
      try {
        fs.writeFileSync(path.join(d, "fixtures.zip"), cas.fabrique());
        // What navilo-check says of the archive's other files.
        fs.mkdirSync(path.join(d, "fixtures"));
        for (const n of noms.filter((n) => n !== cas.membre)) {
          fs.copyFileSync(path.join(fixtures, n), path.join(d, "fixtures", n));
        }
        await ouvre(page);
        await depose(page, [path.join(d, "fixtures.zip")]);
        const r = await resultats(page);
        const attendu = navilocheck(d, ["fixtures"]);
        expect(r.html.toString("utf8")).toBe(attendu.html.toString("utf8"));
        expect(classeur(r.xlsx).cellules).toEqual(classeur(attendu.xlsx).cellules);
        await expect(page.locator("#ListeRemarques li")).toHaveText([cas.remarque]);
        await expect(page.locator("#Etat")).toHaveText(
          (noms.length - (cas.membre === "EXEMPLE.PRG" ? 1 : 0)) + " fichiers vérifiés.");
      } finally {
        fs.rmSync(d, { recursive: true });
      }
    });
  }

  test("une archive de plus de 8 Mo, lue par fenêtres, donne le bilan du dossier qu'elle contient", async ({ page }) => {
    // The worker reads an archive 8 MB at a time. This one's members are out
    // of name order (BLOQUE first, ALARME after DEMI: reads go back and forth)
    // and DEMI's header starts 10 bytes before the end of the first window.
    const FENETRE = 8 << 20;
    const octets = (n) => fs.readFileSync(path.join(fixtures, n));
    const archive = (bourre) => Buffer.from(fflate.zipSync({
      "BLOQUE.PRG": octets("BLOQUE.PRG"),
      "bourre.bin": [new Uint8Array(bourre), { level: 0 }],
      "DEMI.PRG": octets("DEMI.PRG"),
      ...Object.fromEntries(noms.filter((n) => !["BLOQUE.PRG", "DEMI.PRG"].includes(n))
        .map((n) => [n, octets(n)])),
    }));
    const essai = FENETRE - 4096;
    const bourre = essai + (FENETRE - 10 - localDe(archive(essai), "DEMI.PRG"));
    const zip = archive(bourre);
    expect(localDe(zip, "DEMI.PRG")).toBe(FENETRE - 10);
    const d = fs.mkdtempSync(path.join(os.tmpdir(), "navilo-grande-archive-"));
    try {
      fs.writeFileSync(path.join(d, "grande.zip"), zip);
      fs.mkdirSync(path.join(d, "grande"));
      for (const n of noms) fs.copyFileSync(path.join(fixtures, n), path.join(d, "grande", n));
      await ouvre(page);
      await page.locator("#ChoixFichiers").setInputFiles(path.join(d, "grande.zip"));
      const r = await resultats(page);
      const attendu = navilocheck(d, ["grande"]);
      expect(r.html.toString("utf8")).toBe(attendu.html.toString("utf8"));
      expect(classeur(r.xlsx).cellules).toEqual(classeur(attendu.xlsx).cellules);
      await expect(page.locator("#remarques")).toBeHidden();
    } finally {
      fs.rmSync(d, { recursive: true });
    }
  });

  test("un nom hostile reste un texte ; un fichier qui n'est pas un programme et un nom répété dans deux dossiers ont la réponse de navilo-check", async ({ page }) => {
    const racine = fs.mkdtempSync(path.join(os.tmpdir(), "navilo-classe-"));
    try {
      const classe = path.join(racine, "Classe de 4e B");
      const hostile = "<img src=x onerror=\"document.title='piégé'\">&amp; élève .PRG";
      for (const d of ["groupe 1", "groupe 2", "groupe 2/retard"]) fs.mkdirSync(path.join(classe, d), { recursive: true });
      fs.copyFileSync(path.join(fixtures, "EXEMPLE.PRG"), path.join(classe, "groupe 1", "Léa.PRG"));
      fs.copyFileSync(path.join(fixtures, "ALARME.PRG"), path.join(classe, "groupe 2", "Léa.PRG"));
      fs.copyFileSync(path.join(fixtures, "REFUS.PRG"), path.join(classe, "groupe 2", "retard", hostile));
      fs.writeFileSync(path.join(classe, "groupe 1", "notes.prg"), "ceci n'est pas un programme\n");
      fs.writeFileSync(path.join(classe, "groupe 1", "lisez-moi.txt"), "pas vérifié\n");
      await ouvre(page);
      await page.locator("#ChoixDossier").setInputFiles(classe);
      const r = await resultats(page);
      egaux(r, navilocheck(racine, ["-r", path.basename(classe)]), {
        // navilo-check writes every chart in one folder; two files of one
        // name keep the first one's.
        cheminsGraphes: (n) => path.basename(n),
      });
      const cadre = page.frameLocator("#Bilan");
      await expect(cadre.getByRole("heading", { name: "Classe de 4e B/groupe 2/retard/" + hostile })).toBeAttached();
      await expect(cadre.locator("img")).toHaveCount(0);
      expect(await page.title()).toBe("Navilo - Bilan de la classe");
      await expect(page.locator("#Etat")).toHaveText("4 fichiers vérifiés.");
    } finally {
      fs.rmSync(racine, { recursive: true });
    }
  });

  test("un dossier vide : aucun fichier à vérifier", async ({ page }) => {
    const vide = fs.mkdtempSync(path.join(os.tmpdir(), "navilo-vide-"));
    try {
      fs.writeFileSync(path.join(vide, "lisez-moi.txt"), "rien à vérifier\n");
      await ouvre(page);
      await page.locator("#ChoixDossier").setInputFiles(vide);
      await expect(page.locator("#Etat")).toHaveText("Aucun fichier à vérifier.");
      await expect(page.locator("#resultat")).toBeHidden();
    } finally {
      fs.rmSync(vide, { recursive: true });
    }
  });

  test("la barre de progression avance, Annuler arrête, et la classe suivante se vérifie", async ({ page }) => {
    // The worker reads the files a batch at a time: past its first two
    // reads, they wait for ever, so that the check is caught under way.
    await ouvre(page);
    const travail = page.workers()[0] || await page.waitForEvent("worker");
    await travail.evaluate(() => {
      let lectures = 0;
      const lit = Blob.prototype.arrayBuffer;
      Blob.prototype.arrayBuffer = async function () {
        if (++lectures > 2) await new Promise(() => {});
        return lit.call(this);
      };
    });
    const octets = fs.readFileSync(path.join(fixtures, "EXEMPLE.PRG"));
    const beaucoup = Array.from({ length: 3000 }, (_, i) =>
      ({ name: "élève " + String(i).padStart(4, "0") + ".PRG", mimeType: "application/octet-stream", buffer: octets }));
    await page.locator("#ChoixFichiers").setInputFiles(beaucoup);
    const barre = page.getByRole("progressbar", { name: "Vérification" });
    await expect(barre).toHaveAttribute("max", "3000");
    await expect.poll(async () => Number(await barre.getAttribute("value")), { timeout: 30000 })
      .toBeGreaterThan(0);
    // The page answers while the worker checks.
    await page.getByText("Réglages").click();
    await expect(page.locator("#Graine")).toBeVisible();
    await page.getByRole("button", { name: "Annuler" }).click();
    await expect(page.locator("#Etat")).toHaveText("Vérification annulée : aucun bilan.");
    expect(Number(await barre.getAttribute("value"))).toBeLessThan(3000);
    await expect(page.locator("#resultat")).toBeHidden();
    await page.locator("#ChoixFichiers").setInputFiles(path.join(fixtures, "EXEMPLE.PRG"));
    await expect(page.locator("#Etat")).toHaveText("1 fichier vérifié.");
  });

  test("la graine et le temps limite sont ceux de --seed et --limit", async ({ page }) => {
    await ouvre(page);
    await page.getByText("Réglages").click();
    await page.getByLabel("Graine des messages").fill("12345");
    await page.getByLabel(/Temps simulé/).fill("20");
    await page.locator("#ChoixDossier").setInputFiles(fixtures);
    const r = await resultats(page);
    egaux(r, navilocheck(path.dirname(fixtures), ["--seed", "12345", "--limit", "20", "fixtures"]),
      { cheminsGraphes: (n) => path.basename(n) });
    await page.getByLabel(/Temps simulé/).fill("0");
    await page.locator("#ChoixDossier").setInputFiles(fixtures);
    await expect(page.getByRole("alert")).toHaveText(
      "Le temps limite est un nombre entier de secondes de 1 à 86400, pas « 0 ».");
  });

  test("une classe dont le bilan fait plusieurs mégaoctets a celui de navilo-check, octet pour octet", async ({ page }) => {
    // The worker takes each file's section of the report as soon as the file
    // is checked, a megabyte of them at a time: this class makes several.
    const racine = fs.mkdtempSync(path.join(os.tmpdir(), "navilo-grande-classe-"));
    const classe = path.join(racine, "classe");
    fs.mkdirSync(classe);
    for (let i = 0; i < 180; i++) {
      fs.copyFileSync(path.join(fixtures, noms[i % noms.length]),
        path.join(classe, "élève " + String(i).padStart(3, "0") + ".PRG"));
    }
    try {
      await ouvre(page);
      await page.locator("#ChoixDossier").setInputFiles(classe);
      const r = await resultats(page);
      const attendu = navilocheck(racine, ["classe"]);
      expect(attendu.html.length).toBeGreaterThan(3 << 20);
      egaux(r, attendu, { cheminsGraphes: (n) => path.basename(n) });
      await expect(page.locator("#Etat")).toHaveText("180 fichiers vérifiés.");
    } finally {
      fs.rmSync(racine, { recursive: true });
    }
  });

  test("les deux pages se lient l'une à l'autre", async ({ page }) => {
    await ouvre(page);
    await page.getByRole("link", { name: "Retour au simulateur" }).click();
    await expect(page).toHaveURL(/index\.html$/);
    await page.locator("#Apropos1").getByRole("button", { name: "OK" }).click();
    await page.getByRole("link", { name: "Page de l'enseignant" }).click();
    await expect(page).toHaveURL(/enseignant\.html$/);
  });
});
